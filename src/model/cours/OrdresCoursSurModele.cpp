#include "model/cours/OrdresCoursSurModele.h"

#include "database/NetBaseTrans.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/OrdresEmploiDuTemps.h"
#include "model/ecole/WinProfesseur.h"

#include <QtCore/QDebug>
#include <optional>
#include <vector>

std::uint32_t AlternanceCalculeeDeCours(INetBaseTables& Base, const TArticleCours& Article) {
    if (const auto& deduite = ServicesAccesEmploiDuTemps().AlternanceDeduiteParDefaut)
        return deduite(Base, Article);
    const auto& parDefaut = ServicesTablesRessources().NumeroParDefaut;
    return parDefaut ? parDefaut(Base, QStringLiteral("ALTERNANCE")) : 0;
}

void EcrireModeleFichier(TBinaryFormatter& F, TNetXi& Table, const void* Memoire, std::uint32_t Numero,
                         int Taille, const QString& Trace) {
    std::vector<unsigned char> fichier(std::size_t(Taille), 0);
    IResultat r;
    try {
        r = Table.ConvertirVersFichier(static_cast<const unsigned char*>(Memoire), fichier.data(), Numero, 1);
    } catch (const ExceptionZef&) {
        r = Erreur(Trace);
    }
    if (EstEchec(r)) {
        qDebug().noquote() << Trace;
        throw ESerialisationReferenceInvalide(Trace);
    }
    F.EcrireBloc(fichier.data(), Taille);
}

void LireModeleFichier(TBinaryFormatter& F, TNetXi& Table, void* Memoire, int TailleMemoire, int Taille) {
    std::vector<unsigned char> fichier(std::size_t(Taille), 0);
    if (F.LireBloc(fichier.data(), Taille) < 0)
        throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
    std::memset(Memoire, 0, std::size_t(TailleMemoire));
    IResultat r;
    try {
        r = Table.ConvertirDepuisFichier(fichier.data(), static_cast<unsigned char*>(Memoire), 0);
    } catch (const ExceptionZef& e) {
        throw ESerialisationReferenceInvalide(e.message());
    }
    if (EstEchec(r)) throw ESerialisationReferenceInvalide(r->GetMessage());
}

std::uint32_t IdentDansTableOrdre(INetBaseTables* Base, const char* Table, std::uint32_t Numero) {
    if (Base == nullptr || Numero == 0) return 0;
    TNetXi* t = Base->TableXi(QString::fromLatin1(Table));
    std::uint32_t ident = 0;
    return t != nullptr && t->IdentDeNumero(Numero, ident) ? ident : 0;
}

std::uint32_t NumeroDansTableOrdre(INetBaseTables* Base, const char* Table, std::uint32_t Ident) {
    if (Base == nullptr) return 0;
    TNetXi* t = Base->TableXi(QString::fromLatin1(Table));
    std::uint32_t numero = 0;
    return t != nullptr && t->NumeroDIdent(Ident, numero) ? numero : 0;
}

// ---- Courses from a model ----

namespace {

const QString& TraceModeleCoursOrdre() {
    static const QString texte =
        QStringLiteral("Erreur dans TOrdreModifierCoursSurModele.SerialiserModeRequete");
    return texte;
}

// The model put in the buffer of COURS, its references checked, the buffer given back.
bool ModeleCoursInvalide(TNetCours& Table, const TArticleCours& Modele) {
    const TArticleCours sauve = Table.Courant();
    Table.Courant() = Modele;
    const bool invalide = Table.ReferencesCoursInvalides();
    Table.Courant() = sauve;
    return invalide;
}

} // namespace

IResultat TOrdreCreerCoursSurModele::Traiter() {
    Cours = 0;
    TNetCours* cours = TableCoursOrdre();
    INetBaseTables* baseTables = Base();
    if (cours == nullptr || baseTables == nullptr) return std::make_shared<TErreurArticleInexistant>();
    XiGardeCourant position(*cours->Handle());
    TArticleCours modele = article_;
    if (modele.Alternance == 0) modele.Alternance = AlternanceCalculeeDeCours(*baseTables, modele);
    if (ModeleCoursInvalide(*cours, modele)) return std::make_shared<TErreurArticleInexistant>();
    auto* base = dynamic_cast<TNetBaseTrans*>(baseTables);
    std::optional<TGardeTransaction> transaction;
    if (base != nullptr) transaction.emplace(*base);
    cours->Courant() = modele;
    IResultat r = CreerCoursAcces(Acces());
    if (EstEchec(r)) {
        if (!transaction) return r;
        transaction->Annuler();
        auto erreur = std::make_shared<TErreurCreation>(GenreAccesCours, CodeAccesTransactionAnnulee);
        erreur->AjouterResultat(r);
        return erreur;
    }
    Cours = cours->Handle()->XiNumeroCourant();
    if (transaction) transaction->Valider();
    return r;
}

void TOrdreCreerCoursSurModele::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    TNetCours* table = TableCoursOrdre();
    if (table == nullptr) throw ESerialisationReferenceInvalide(TraceModeleCoursOrdre());
    EcrireModeleFichier(F, *table, &article_, 0, int(TailleArticleFichierCours), TraceModeleCoursOrdre());
}

void TOrdreCreerCoursSurModele::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    TNetCours* table = TableCoursOrdre();
    if (table == nullptr) throw ESerialisationReferenceInvalide(TraceModeleCoursOrdre());
    LireModeleFichier(F, *table, &article_, int(sizeof article_), int(TailleArticleFichierCours));
}

void TOrdreCreerCoursSurModele::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    F.EcrireCardinal(IdentDeCoursOrdre(Cours));
}

void TOrdreCreerCoursSurModele::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    std::uint32_t ident = 0;
    if (F.LireCardinal(ident) < 0) throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
    Cours = NumeroDeCoursOrdre(ident);
}

IResultat TOrdreModifierCoursSurModele::Traiter() {
    TNetCours* table = TableCoursOrdre();
    if (table == nullptr) return std::make_shared<TErreurArticleInexistant>();
    XiGardeCourant position(*table->Handle());
    TArticleCours stocke{};
    if (cours_ == 0 || !table->LireArticle(cours_, stocke))
        return std::make_shared<TErreurArticleInexistant>();
    if (ModeleCoursInvalide(*table, article_)) return std::make_shared<TErreurArgumentsInvalides>();
    TArticleCours article = article_;
    article.Ident = stocke.Ident;
    return ModifierCoursAcces(Acces(), cours_, article);
}

void TOrdreModifierCoursSurModele::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    F.EcrireCardinal(IdentDeCoursOrdre(cours_));
    TNetCours* table = TableCoursOrdre();
    if (table == nullptr) throw ESerialisationReferenceInvalide(TraceModeleCoursOrdre());
    EcrireModeleFichier(F, *table, &article_, cours_, int(TailleArticleFichierCours),
                        TraceModeleCoursOrdre());
}

void TOrdreModifierCoursSurModele::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    std::uint32_t ident = 0;
    if (F.LireCardinal(ident) < 0) throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
    cours_ = NumeroDeCoursOrdre(ident);
    TNetCours* table = TableCoursOrdre();
    if (table == nullptr) throw ESerialisationReferenceInvalide(TraceModeleCoursOrdre());
    LireModeleFichier(F, *table, &article_, int(sizeof article_), int(TailleArticleFichierCours));
}
