#include "app/ExecutionSansFenetre.h"

#include "app/Demarrage.h"
#include "app/LigneDeCommande.h"
#include "core/BinaryFormatter.h"
#include "core/Exception.h"
#include "core/Resultat.h"
#include "database/BasesOuvertes.h"
#include "database/ExceptionsNet.h"
#include "database/FormatBase.h"
#include "database/TablesBase.h"
#include "database/TachesPlanifiees.h"
#include "database/Verificateurs.h"
#include "database/Version.h"
#include "database/WinNetBase.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/RecuperationBackup.h"
#include "model/ecole/WinEtablissement.h"

#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <exception>
#include <memory>

namespace {

// Every message of a result and of the results it carries, one a line, indented by depth.
void AjouterMessages(const IResultat& Resultat, QStringList& Lignes, int Profondeur = 0) {
    if (!Resultat) return;
    const QString texte = Resultat->GetMessage();
    if (!texte.isEmpty()) Lignes << QString(Profondeur * 2, u' ') + texte;
    for (const IResultat& r : Resultat->Resultats())
        AjouterMessages(r, Lignes, Profondeur + 1);
}

// Questions of the open path without a window: every one answered no, every text written out.
class TDialoguesSansFenetre : public IDialoguesBase {
public:
    explicit TDialoguesSansFenetre(QTextStream& Erreurs) : erreurs_(Erreurs) {}
    bool Question(const QString& Texte) override {
        erreurs_ << Texte << '\n';
        return false;
    }
    // A base another station holds is not opened read-only without a window.
    bool ConfirmerModeOuverture(const TConfirmationModeOuverture& Demande) override {
        erreurs_ << "La base " << Demande.Chemin << " est ouverte en modification"
                 << (Demande.Poste.isEmpty() ? QString() : QStringLiteral(" sur le poste ") + Demande.Poste)
                 << " ; elle n'est pas ouverte en lecture seule.\n";
        return false;
    }
    void Message(const QString& Titre, const QString& Texte) override {
        if (!Titre.isEmpty()) erreurs_ << Titre << " : ";
        erreurs_ << Texte << '\n';
    }
    void Rapport(const QString& Titre, const IResultat& Resultat) override {
        QStringList lignes;
        AjouterMessages(Resultat, lignes);
        if (!Titre.isEmpty()) erreurs_ << Titre << '\n';
        for (const QString& l : lignes)
            erreurs_ << l << '\n';
    }
    bool DemanderNomFichier(const TDemandeNomFichier&, QString&) override { return false; }

private:
    QTextStream& erreurs_;
};

// The recovery offer answered by the command line.
class TQuestionRecuperationLigneDeCommande : public IQuestionRecuperation {
public:
    TQuestionRecuperationLigneDeCommande(QTextStream& Erreurs, bool Reponse)
        : erreurs_(Erreurs), reponse_(Reponse) {}
    bool Demander(const TDemandeRecuperation& Demande) override {
        erreurs_ << "Une copie de secours plus récente que la base existe : " << Demande.Copie << " ("
                 << Demande.DateRecuperation << ") ; "
                 << (reponse_ ? "elle est ouverte à la place de la base (-recuperer)."
                              : "la base est ouverte telle quelle (-recuperer pour ouvrir la copie).")
                 << '\n';
        return reponse_;
    }

private:
    QTextStream& erreurs_;
    bool reponse_;
};

// The process-wide questions set for the run, and put back after it. The application's tasks exist for
// the run, so that a more recent backup copy is found and offered, but are never started: a run that
// only reads starts no save, archive or backup.
struct TQuestionsDuLancement {
    explicit TQuestionsDuLancement(QTextStream& Erreurs) : services_(ServicesBaseProgramme()) {
        DefinirDialoguesBase(std::make_shared<TDialoguesSansFenetre>(Erreurs));
        DefinirQuestionRecuperation(std::make_shared<TQuestionRecuperationLigneDeCommande>(
            Erreurs, TCmdLine::Commutateur("recuperer")));
        TServicesBaseProgramme s = services_;
        s.ActiverTachesPlanifiees = {};
        s.ApresEnregistrer = {};
        DefinirServicesBaseProgramme(std::move(s));
        taches_ = std::make_unique<TTachesApplication>(
            std::make_shared<TEnvironnementSauvegardeProgramme>(),
            std::make_shared<THorlogeManuelle>(DateTimeVersJours(QDateTime::currentDateTime())));
    }
    ~TQuestionsDuLancement() {
        taches_.reset();
        DefinirServicesBaseProgramme(services_);
        DefinirDialoguesBase({});
        DefinirQuestionRecuperation({});
    }
    TQuestionsDuLancement(const TQuestionsDuLancement&) = delete;
    TQuestionsDuLancement& operator=(const TQuestionsDuLancement&) = delete;

private:
    TServicesBaseProgramme services_;
    std::unique_ptr<TTachesApplication> taches_;
};

QString AnneeScolaire(const TypeInfosBase& Infos) {
    if (Infos.PremiereDate == 0.0 || Infos.DerniereDate == 0.0) return QStringLiteral("non renseignée");
    const int debut = JoursVersDateTime(Infos.PremiereDate).date().year();
    const int fin = JoursVersDateTime(Infos.DerniereDate).date().year();
    return debut == fin ? QString::number(debut) : QStringLiteral("%1-%2").arg(debut).arg(fin);
}

QString NomEtablissement(int Slot) {
    TNetEtablissement* etablissements = TableDeSlot(HandlesEtablissement, Slot);
    if (etablissements == nullptr || !etablissements->ChercherEtablissementPrincipal()) return {};
    return etablissements->Courant().Nom.VersChaine();
}

// Why an opening stopped without a message of its own (the reading was abandoned): a file of a later
// version of the program says so; otherwise the reading was given up.
QString RaisonSansMessage(TNetBase& Base, const QString& Nom) {
    QFile f(Nom);
    TypeVersion fichier{};
    if (f.open(QIODevice::ReadOnly) && LireVersionImage(f.read(64 * 1024), fichier) == 1) {
        TypeVersion programme{};
        Base.GetVersion(programme);
        if (programme.EstInferieure(fichier, 4))
            return QStringLiteral("base écrite par une version ultérieure du programme (%1.%2.%3.%4)")
                .arg(fichier.N1)
                .arg(fichier.N2)
                .arg(fichier.N3)
                .arg(fichier.N4);
    }
    return QStringLiteral("lecture abandonnée");
}

QString TexteException(const ExceptionZef& E, TNetBase& Base, const QString& Nom) {
    if (!E.message().isEmpty()) return E.message();
    if (dynamic_cast<const EExceptionControlePostLecture*>(&E) != nullptr)
        return QStringLiteral("accès refusé après la lecture (aucun utilisateur identifié sans fenêtre de "
                              "connexion)");
    if (dynamic_cast<const EExceptionVerrouillageFichier*>(&E) != nullptr)
        return QStringLiteral("fichier verrouillé");
    return RaisonSansMessage(Base, Nom);
}

} // namespace

QString TexteUsage() {
    return QStringLiteral("Usage : zef [-recuperer] [<base>.zef] [-- ...]\n"
                          "  <base>.zef   ouvre la base, affiche ce qu'elle contient et la referme sans la "
                          "modifier\n"
                          "  -recuperer   accepte d'ouvrir la copie de secours quand elle est plus récente "
                          "que la base\n"
                          "Les paramètres qui suivent \"--\" sont ignorés.\n");
}

QStringList ResumeBase(TWinCustomNetBase& Base) {
    QStringList lignes;
    const int slot = Base.Numero();
    lignes << QStringLiteral("Base : %1").arg(Base.NomFichier());
    lignes << QStringLiteral("Etablissement : %1").arg(NomEtablissement(slot));
    if (slot >= 0 && slot < NombreSlotsInfosBase) {
        const TypeInfosBase& infos = InfosBaseDeSlot(slot);
        lignes << QStringLiteral("Année scolaire : %1").arg(AnneeScolaire(infos));
        if (!infos.CommentaireBase.isEmpty())
            lignes << QStringLiteral("Commentaire : %1").arg(infos.CommentaireBase);
    }
    lignes << QStringLiteral("Tables :");
    const auto& liste = ListeTablesBase();
    for (std::size_t i = 0; i < liste.size(); ++i) {
        auto* table = dynamic_cast<TNetXi*>(Base.TableDeListe(int(i)));
        if (table == nullptr || table->Handle() == nullptr) continue;
        lignes << QStringLiteral("  %1 : %2").arg(QString::fromLatin1(liste[i].Nom)).arg(table->Nombre());
    }
    // Checked only: a correction would change the base, and this run never saves it.
    TOptionsVerification options(OV_Globale, OptionVerification(OV_AvecMessage));
    const IResultat verification = Base.Verifier(&options);
    QStringList messages;
    AjouterMessages(verification, messages);
    if (messages.isEmpty())
        lignes << QStringLiteral("Vérification : aucun message");
    else {
        lignes << QStringLiteral("Vérification :");
        for (const QString& m : messages)
            lignes << QStringLiteral("  ") + m;
    }
    return lignes;
}

int ExecuterSansFenetre(QTextStream& Sortie, QTextStream& Erreurs) {
    const QString nom = TCmdLine::BaseLigneDeCommande();
    if (nom.isEmpty()) {
        Sortie << "ZEF " << TexteNumeriqueVersionProgramme() << '\n' << TexteUsage();
        Sortie.flush();
        return SortieSucces;
    }
    const TQuestionsDuLancement questions(Erreurs);
    AffecterBaseCourante(0);
    auto* base = dynamic_cast<TWinCustomNetBase*>(ObtenirNetBase(0));
    if (base == nullptr) {
        Erreurs << "Aucune base du programme dans l'emplacement 0.\n";
        Erreurs.flush();
        return SortieBaseNonOuverte;
    }
    IResultat rapport;
    QString ouvert = nom;
    try {
        try {
            rapport = base->Ouvrir(nom);
        } catch (const EExceptionAbandonPourRecuperationBackup& e) {
            // The user chose the backup copy: it is opened in place of the base.
            ouvert = e.GetTexte();
            rapport = base->Ouvrir(ouvert);
        }
    } catch (const EResultat& e) {
        QStringList lignes;
        AjouterMessages(e.Resultat(), lignes);
        Erreurs << "Ouverture impossible de " << ouvert << " : " << TexteException(e, *base, ouvert) << '\n';
        for (const QString& l : lignes)
            if (l.trimmed() != e.message()) Erreurs << "  " << l << '\n';
        Erreurs.flush();
        return SortieBaseNonOuverte;
    } catch (const ExceptionZef& e) {
        Erreurs << "Ouverture impossible de " << ouvert << " : " << TexteException(e, *base, ouvert) << '\n';
        Erreurs.flush();
        return SortieBaseNonOuverte;
    } catch (const std::exception& e) {
        Erreurs << "Ouverture impossible de " << ouvert << " : " << QString::fromUtf8(e.what()) << '\n';
        Erreurs.flush();
        return SortieBaseNonOuverte;
    }
    // Closed whatever happens below; closing never writes the base.
    struct TFermeture {
        TNetBase& Base;
        ~TFermeture() {
            try {
                Base.Fermer();
            } catch (...) {
            }
        }
    } fermeture{*base};
    QStringList resume;
    try {
        resume = ResumeBase(*base);
    } catch (const std::exception& e) {
        Erreurs << "Contenu de " << ouvert << " illisible : " << QString::fromUtf8(e.what()) << '\n';
        Erreurs.flush();
        return SortieBaseNonOuverte;
    }
    for (const QString& l : resume)
        Sortie << l << '\n';
    QStringList lecture;
    AjouterMessages(rapport, lecture);
    if (!lecture.isEmpty()) {
        Sortie << "Compte rendu de la lecture :\n";
        for (const QString& l : lecture)
            Sortie << "  " << l << '\n';
    }
    Sortie.flush();
    return SortieSucces;
}
