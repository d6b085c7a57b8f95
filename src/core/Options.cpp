#include "core/Options.h"

#include "core/BinaryFormatter.h"
#include "core/SauveursProprietes.h"
#include "core/Textes.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>
#include <algorithm>

TOptionsLibrairies OptionsLibrairies;

namespace {

QString& DossierOptions() {
    static QString dossier;
    return dossier;
}

// Names of the kinds 0..9 as shown in the options list.
const char* const NomsTypes[NombreGenresProp] = {"Integer", "Cardinal",   "Int64", "Extended", "STRING",
                                                 "Boolean", "Proprietes", "Set",   "Blob",     "TDateTime"};

QByteArray OctetsEnsemble(const TypeValeurProp& v, int taille) {
    const int n = std::clamp(taille, 0, static_cast<int>(v.Ensemble.size()));
    return QByteArray(reinterpret_cast<const char*>(v.Ensemble.data()), n);
}

TypeValeurProp ValeurEnsemble(const QByteArray& octets, int taille) {
    return TypeValeurProp::CreerEnsemble(octets.constData(),
                                         std::min(static_cast<int>(octets.size()), taille));
}

} // namespace

// ---- Table rows ----

TDeclarationOption TOptionsWrapper::DeclarerGroupe(const QString& nom) {
    TDeclarationOption d;
    d.Nom = nom;
    d.Groupe = true;
    return d;
}

TDeclarationOption TOptionsWrapper::DeclarerInteger(const QString& nom, const QString& description,
                                                    qint32 defaut, std::function<qint32()> lire,
                                                    std::function<void(qint32)> ecrire) {
    TDeclarationOption d;
    d.Nom = nom;
    d.Info.Description = description;
    d.Defaut = TypeValeurProp::DepuisInteger(defaut);
    d.Lire = [lire = std::move(lire)] { return TypeValeurProp::DepuisInteger(lire()); };
    d.Appliquer = [ecrire = std::move(ecrire)](const TypeValeurProp& v) { ecrire(v.LireInteger()); };
    return d;
}

TDeclarationOption TOptionsWrapper::DeclarerEnumere(const QString& nom, const QString& description,
                                                    const QString& typeNom, const QStringList& nomsValeurs,
                                                    quint8 defaut, std::function<quint8()> lire,
                                                    std::function<void(quint8)> ecrire) {
    TDeclarationOption d;
    d.Nom = nom;
    d.Info = {description, typeNom, nomsValeurs};
    d.Defaut = TypeValeurProp::DepuisInteger(defaut);
    d.Lire = [lire = std::move(lire)] { return TypeValeurProp::DepuisInteger(lire()); };
    // The low byte of the stored word, whatever its kind.
    d.Appliquer = [ecrire = std::move(ecrire)](const TypeValeurProp& v) {
        ecrire(static_cast<quint8>(v.Valeur32 & 0xFFu));
    };
    return d;
}

TDeclarationOption TOptionsWrapper::DeclarerCardinal(const QString& nom, const QString& description,
                                                     quint32 defaut, std::function<quint32()> lire,
                                                     std::function<void(quint32)> ecrire) {
    TDeclarationOption d;
    d.Nom = nom;
    d.Info.Description = description;
    d.Defaut = TypeValeurProp::DepuisCardinal(defaut);
    d.Lire = [lire = std::move(lire)] { return TypeValeurProp::DepuisCardinal(lire()); };
    d.Appliquer = [ecrire = std::move(ecrire)](const TypeValeurProp& v) { ecrire(v.LireCardinal()); };
    return d;
}

TDeclarationOption TOptionsWrapper::DeclarerInt64(const QString& nom, const QString& description,
                                                  qint64 defaut, std::function<qint64()> lire,
                                                  std::function<void(qint64)> ecrire) {
    TDeclarationOption d;
    d.Nom = nom;
    d.Info.Description = description;
    d.Defaut = TypeValeurProp::DepuisInt64(defaut);
    d.Lire = [lire = std::move(lire)] { return TypeValeurProp::DepuisInt64(lire()); };
    d.Appliquer = [ecrire = std::move(ecrire)](const TypeValeurProp& v) { ecrire(v.LireInt64()); };
    return d;
}

TDeclarationOption TOptionsWrapper::DeclarerExtended(const QString& nom, const QString& description,
                                                     double defaut, std::function<double()> lire,
                                                     std::function<void(double)> ecrire) {
    TDeclarationOption d;
    d.Nom = nom;
    d.Info.Description = description;
    d.Defaut = TypeValeurProp::DepuisExtended(defaut);
    d.Lire = [lire = std::move(lire)] { return TypeValeurProp::DepuisExtended(lire()); };
    d.Appliquer = [ecrire = std::move(ecrire)](const TypeValeurProp& v) { ecrire(v.LireExtended()); };
    return d;
}

TDeclarationOption TOptionsWrapper::DeclarerDateTime(const QString& nom, const QString& description,
                                                     double defaut, std::function<double()> lire,
                                                     std::function<void(double)> ecrire) {
    TDeclarationOption d;
    d.Nom = nom;
    d.Info.Description = description;
    d.Defaut = TypeValeurProp::DepuisDateTime(defaut);
    d.Lire = [lire = std::move(lire)] { return TypeValeurProp::DepuisDateTime(lire()); };
    d.Appliquer = [ecrire = std::move(ecrire)](const TypeValeurProp& v) { ecrire(v.LireDateTime()); };
    return d;
}

TDeclarationOption TOptionsWrapper::DeclarerChaine(const QString& nom, const QString& description,
                                                   const QString& defaut, std::function<QString()> lire,
                                                   std::function<void(QString)> ecrire) {
    TDeclarationOption d;
    d.Nom = nom;
    d.Info.Description = description;
    d.Defaut = TypeValeurProp::DepuisChaine(defaut);
    d.Lire = [lire = std::move(lire)] { return TypeValeurProp::DepuisChaine(lire()); };
    d.Appliquer = [ecrire = std::move(ecrire)](const TypeValeurProp& v) { ecrire(v.LireChaine()); };
    return d;
}

TDeclarationOption TOptionsWrapper::DeclarerBooleen(const QString& nom, const QString& description,
                                                    bool defaut, std::function<bool()> lire,
                                                    std::function<void(bool)> ecrire) {
    TDeclarationOption d;
    d.Nom = nom;
    d.Info.Description = description;
    d.Defaut = TypeValeurProp::DepuisBooleen(defaut);
    d.Lire = [lire = std::move(lire)] { return TypeValeurProp::DepuisBooleen(lire()); };
    d.Appliquer = [ecrire = std::move(ecrire)](const TypeValeurProp& v) { ecrire(v.LireBooleen()); };
    return d;
}

TDeclarationOption TOptionsWrapper::DeclarerEnsembleEnumere(const QString& nom, const QString& description,
                                                            const QString& typeNom,
                                                            const QStringList& nomsValeurs,
                                                            const QByteArray& defaut, int taille,
                                                            std::function<QByteArray()> lire,
                                                            std::function<void(QByteArray)> ecrire) {
    TDeclarationOption d =
        DeclarerEnsemble(nom, description, defaut, taille, std::move(lire), std::move(ecrire));
    d.Info.TypeNom = typeNom;
    d.Info.NomsEnumeres = nomsValeurs;
    return d;
}

TDeclarationOption TOptionsWrapper::DeclarerEnsemble(const QString& nom, const QString& description,
                                                     const QByteArray& defaut, int taille,
                                                     std::function<QByteArray()> lire,
                                                     std::function<void(QByteArray)> ecrire) {
    TDeclarationOption d;
    d.Nom = nom;
    d.Info.Description = description;
    d.Defaut = ValeurEnsemble(defaut, taille);
    d.Lire = [lire = std::move(lire), taille] { return ValeurEnsemble(lire(), taille); };
    // The stored set's bytes, whatever its kind.
    d.Appliquer = [ecrire = std::move(ecrire), taille](const TypeValeurProp& v) {
        ecrire(OctetsEnsemble(v, taille));
    };
    return d;
}

// ---- TOptionsWrapper ----

TOptionsWrapper::TOptionsWrapper() = default;
TOptionsWrapper::~TOptionsWrapper() = default;

void TOptionsWrapper::DeclarerOptions(int Mode) {
    for (const TDeclarationOption& d : TableOptions()) {
        if (d.Groupe) {
            if (!Valeurs.Existe(d.Nom)) Valeurs.Ajouter(d.Nom, TypeValeurProp::DepuisProprietes(nullptr));
            if (!Defauts.Existe(d.Nom)) Defauts.Ajouter(d.Nom, TypeValeurProp::DepuisProprietes(nullptr));
            continue;
        }
        if (Mode == 0) {
            Valeurs.Ajouter(d.Nom, d.Lire());
            Defauts.Ajouter(d.Nom, d.Defaut);
            Infos.emplace_back(d.Nom, d.Info);
        } else {
            TypeValeurProp v;
            if (Valeurs.ChercherValeur(d.Nom, v)) d.Appliquer(v);
        }
    }
}

void TOptionsWrapper::Vider() {
    Valeurs.Vider();
    Defauts.Vider();
    Infos.clear();
}

void TOptionsWrapper::Reinitialiser() {
    Vider();
    DeclarerOptions(0);
}

void TOptionsWrapper::Appliquer() {
    DeclarerOptions(1);
}

int TOptionsWrapper::NombreOptions() const {
    int n = 0;
    auto e = Valeurs.CreerEnumerateur();
    while (e->Suivant())
        ++n;
    return n;
}

void TOptionsWrapper::Propriete(int Index, QString& NomOption, TypeValeurProp& Valeur) const {
    auto e = Valeurs.CreerEnumerateur();
    for (int i = 0; e->Suivant(); ++i) {
        if (i == Index) {
            TProprietes::TypeCoupleEnumere c = e->Courant();
            NomOption = c.Nom;
            Valeur = c.Valeur;
            return;
        }
    }
    throw EExceptionProprieteInexistante(QStringLiteral("Index propriété hors limites (%1)").arg(Index));
}

QString TOptionsWrapper::NomOption(int Index) const {
    QString nom;
    TypeValeurProp v;
    Propriete(Index, nom, v);
    return nom;
}

const TAutreInfo* TOptionsWrapper::ChercherInfo(const QString& nom) const {
    for (const auto& [cle, info] : Infos)
        if (ComparerChainesSansCasse(cle, nom) == 0) return &info;
    return nullptr;
}

QString TOptionsWrapper::DescriptionOption(int Index) const {
    const TAutreInfo* info = ChercherInfo(NomOption(Index));
    return info ? info->Description : QString();
}

bool TOptionsWrapper::EstValeurParDefaut(int Index) const {
    QString nom;
    TypeValeurProp v;
    Propriete(Index, nom, v);
    TypeValeurProp defaut;
    return Defauts.ChercherValeur(nom, defaut) && TypeValeurProp::ValeursEgales(v, defaut);
}

QString TOptionsWrapper::TypeTexte(int Index) const {
    QString nom;
    TypeValeurProp v;
    Propriete(Index, nom, v);
    const TAutreInfo* info = ChercherInfo(nom);
    if (info && !info->TypeNom.isEmpty()) return info->TypeNom;
    return v.Genre < NombreGenresProp ? QString::fromLatin1(NomsTypes[v.Genre]) : QString();
}

QString TOptionsWrapper::ValeurTexte(int Index) const {
    QString nom;
    TypeValeurProp v;
    Propriete(Index, nom, v);
    const TAutreInfo* info = ChercherInfo(nom);
    const QStringList noms = info ? info->NomsEnumeres : QStringList();
    switch (v.Genre) {
    case tvInteger: {
        const qint32 n = static_cast<qint32>(v.Valeur32);
        if (n >= 0 && n < noms.size()) return noms[n];
        return QString::number(n);
    }
    case tvCardinal:
        return QString::number(v.Valeur32);
    case tvInt64:
        return QString::number(v.Valeur64);
    case tvExtended:
        return ReelVersTexteGeneral(v.Reel, u',');
    case tvString:
        return v.LireChaine();
    case tvBoolean:
        return v.Booleen ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case tvProprietes:
        return QStringLiteral("...");
    case tvSet: {
        if (noms.isEmpty()) return TEncodageSetOf::EnsembleVersChaine(v.Ensemble);
        QStringList membres;
        for (int i = 0; i < 256; ++i)
            if (Contient(v.Ensemble, i)) membres << (i < noms.size() ? noms[i] : QString::number(i));
        return u'[' + membres.join(QStringLiteral(", ")) + u']';
    }
    case tvBlob:
        return QStringLiteral("Blob");
    case tvDateTime: {
        const QDateTime d = JoursVersDateTime(v.Reel);
        return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    default:
        return QString();
    }
}

bool TOptionsWrapper::Modifier(int Index, QObject* Fiche) {
    QString nom;
    TypeValeurProp v;
    Propriete(Index, nom, v);
    if (v.Genre == tvBoolean) {
        Valeurs.Affecter(nom, TypeValeurProp::DepuisBooleen(!v.Booleen));
        return true;
    }
    if (Editeur) {
        const QString titre = QStringLiteral("Modification de %1 (%2)").arg(nom, TypeTexte(Index));
        const TAutreInfo* info = ChercherInfo(nom);
        if (Editeur->SaisirValeur(titre, v, info ? info->NomsEnumeres : QStringList(), Fiche))
            Valeurs.Affecter(nom, v);
    }
    return true;
}

bool TOptionsWrapper::RestaurerDefaut(int Index) {
    const QString nom = NomOption(Index);
    Valeurs.Affecter(nom, Defauts.ObtenirValeur(nom));
    return true;
}

void TOptionsWrapper::DefinirDossierOptions(const QString& dossier) {
    DossierOptions() = dossier;
}

QString TOptionsWrapper::NomFichier() const {
    // The program's folder is read-only here: option files live in the user's configuration folder.
    QString dossier = DossierOptions();
    if (dossier.isEmpty()) dossier = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (!dossier.endsWith(u'/')) dossier += u'/';
    return dossier + Nom + QStringLiteral(".xml");
}

void TOptionsWrapper::Charger() {
    const QString fichier = NomFichier();
    if (!QFileInfo::exists(fichier)) return;
    try {
        TProprietes lu;
        {
            QFile f(fichier);
            if (!f.open(QIODevice::ReadOnly))
                throw ExceptionZef(QStringLiteral("Lecture impossible de %1").arg(fichier));
            QXmlStreamReader lecteur(&f);
            TSauvegardeurXML::Lire(lu, lecteur);
            // The whole document must be well formed, not only the root's children.
            while (!lecteur.atEnd())
                lecteur.readNext();
            if (lecteur.hasError()) throw EExceptionSauvegardeurXML(lecteur.errorString());
        }
        // Applying may fail half-way (a value of the wrong kind): keep what is needed to undo it.
        const std::vector<TDeclarationOption> table = TableOptions();
        std::vector<TypeValeurProp> avant;
        for (const TDeclarationOption& d : table)
            avant.push_back(d.Groupe ? TypeValeurProp() : d.Lire());
        TProprietes anciennes = std::move(Valeurs);
        Valeurs = std::move(lu);
        try {
            Appliquer();
        } catch (...) {
            for (size_t i = 0; i < table.size(); ++i)
                if (!table[i].Groupe) table[i].Appliquer(avant[i]);
            Valeurs = std::move(anciennes);
            throw;
        }
    } catch (...) {
        SupprimerFichier();
    }
}

void TOptionsWrapper::Enregistrer() {
    try {
        const QString fichier = NomFichier();
        QDir().mkpath(QFileInfo(fichier).absolutePath());
        // Written beside the old file and renamed over it only when complete.
        QSaveFile f(fichier);
        if (!f.open(QIODevice::WriteOnly)) return;
        QXmlStreamWriter ecrivain(&f);
        ecrivain.setAutoFormatting(true);
        ecrivain.setAutoFormattingIndent(2);
        ecrivain.writeStartDocument();
        ecrivain.writeStartElement(QStringLiteral("Options"));
        TSauvegardeurXML::Ecrire(Valeurs, ecrivain);
        ecrivain.writeEndElement();
        ecrivain.writeEndDocument();
        if (ecrivain.hasError()) return;
        f.commit();
    } catch (...) {
        // Nothing saved; the previous file stays.
    }
}

void TOptionsWrapper::SupprimerFichier() {
    QFile::remove(NomFichier());
}

// ---- TOptionsWrapperLibrairies ----

namespace {

TDeclarationOption OptionBooleen(const char* nom, const char* description, bool TOptionsLibrairies::*champ) {
    return TOptionsWrapper::DeclarerBooleen(
        QString::fromUtf8(nom), QString::fromUtf8(description), TOptionsLibrairies{}.*champ,
        [champ] { return OptionsLibrairies.*champ; }, [champ](bool b) { OptionsLibrairies.*champ = b; });
}

} // namespace

TOptionsWrapperLibrairies::TOptionsWrapperLibrairies() {
    Nom = QStringLiteral("Options librairies");
}

std::vector<TDeclarationOption> TOptionsWrapperLibrairies::TableOptions() const {
    using T = TOptionsLibrairies;
    return {
        OptionBooleen("debug", "active le mode de debug (accès aux menus + infos détaillées)", &T::Debug),
        DeclarerGroupe(QStringLiteral("assertions")),
        OptionBooleen("assertions.asm_int_3", "point d'arrêt automatique sur assertion fausse",
                      &T::AssertionsAsmInt3),
        DeclarerGroupe(QStringLiteral("trace")),
        OptionBooleen("trace.actif", "activation des traces", &T::TraceActif),
        DeclarerGroupe(QStringLiteral("xi")),
        OptionBooleen("xi.debugxi", "debug des xi", &T::DebugXi),
        OptionBooleen("xi.verifximodifie", "vérification de non validation", &T::VerifXiModifie),
        OptionBooleen("xi.checkIndexes", "vérification des indexes", &T::CheckIndexes),
        OptionBooleen("xi.IgnoreCheckCurrent", "ignore interdiction usage article \"courant\"",
                      &T::IgnoreCheckCurrent),
        OptionBooleen("netbase.affichageTrace", "Affichage du compte rendu de la lecture et écriture",
                      &T::NetbaseAffichageTrace),
        DeclarerGroupe(QStringLiteral("resultatbase")),
        OptionBooleen("resultatbase.tracer",
                      "trace dans le journal d'événements de l'environnement de développement chaque levée "
                      "d'un résultat de base (TResultatBase)",
                      &T::ResultatBaseTracer),
        OptionBooleen(
            "resultatbase.tracerpileappel",
            "trace dans le journal d'événements de l'environnement de développement la pile d'appels "
            "après chaque levée d'un résultat de base",
            &T::ResultatBaseTracerPileAppel),
        DeclarerInteger(
            QStringLiteral("resultatbase.profondeurpileappels"),
            QStringLiteral("Profondeur pile d'appels (-1 pour tracer la pile complète)"),
            T{}.ResultatBaseProfondeurPileAppels,
            [] { return OptionsLibrairies.ResultatBaseProfondeurPileAppels; },
            [](qint32 n) { OptionsLibrairies.ResultatBaseProfondeurPileAppels = n; }),
        DeclarerGroupe(QStringLiteral("serveurhttp")),
        OptionBooleen("serveurhttp.desactiverfiltrefichiers", "Désactiver le filtrage des fichiers Http",
                      &T::ServeurHttpDesactiverFiltreFichiers),
    };
}
