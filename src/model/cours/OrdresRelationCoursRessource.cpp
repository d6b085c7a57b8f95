#include "model/cours/OrdresRelationCoursRessource.h"

#include "database/NetBaseTrans.h"
#include "model/cours/AccesEmploiDuTemps.h"
#include "model/cours/OrdresCoursSurModele.h"

#include <QtCore/QtEndian>

TNetRelationCoursRessource* TableRelationsOrdre(int NumeroBase) {
    TNetRelationCoursRessource* t = TableDeSlot(HandlesRelationCoursRessource, NumeroBase);
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

namespace {

[[noreturn]] void ErreurFluxRelationsOrdre() {
    throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
}

std::uint32_t LireCardinalRelationsOrdre(TBinaryFormatter& F) {
    std::uint32_t v = 0;
    if (F.LireCardinal(v) < 0) ErreurFluxRelationsOrdre();
    return v;
}

std::uint32_t IdentRelationOrdre(int NumeroBase, std::uint32_t Relation) {
    const TNetRelationCoursRessource* t = TableRelationsOrdre(NumeroBase);
    return t != nullptr ? t->IdentDeRelation(Relation) : 0;
}

std::uint32_t NumeroRelationOrdre(int NumeroBase, std::uint32_t Ident) {
    const TNetRelationCoursRessource* t = TableRelationsOrdre(NumeroBase);
    return t != nullptr ? t->NumeroRelationParIdent(Ident) : 0;
}

const QString TraceCreerRelationOrdre =
    QStringLiteral("Erreur dans TOrdreCreerRelationCoursRessourceSurModele.SerialiserModeRequete");
const QString TraceModifierRelationOrdre =
    QStringLiteral("Erreur dans TOrdreModifierRelationCoursRessourceSurModele.SerialiserModeRequete");

TNetRelationCoursRessource& TableModeleRelationOrdre(int NumeroBase, const QString& Trace) {
    TNetRelationCoursRessource* t = TableRelationsOrdre(NumeroBase);
    if (t == nullptr) throw ESerialisationReferenceInvalide(Trace);
    return *t;
}

} // namespace

// ---- Creation from a model ----

IResultat TOrdreCreerRelationCoursRessourceSurModele::Traiter() {
    Relation = 0;
    TNetRelationCoursRessource* relations = TableRelationsOrdre(NumeroBase());
    if (relations == nullptr) return std::make_shared<TErreurArticleInexistant>();
    XiGardeCourant position(*relations->Handle());
    if (relations->RelationCoursRessourceInvalide(article_))
        return std::make_shared<TErreurArticleInexistant>();
    relations->Courant() = article_;
    IResultat r = CreerRelationCoursRessourceAcces(Acces());
    if (!EstEchec(r)) Relation = relations->Handle()->XiNumeroCourant();
    return r;
}

void TOrdreCreerRelationCoursRessourceSurModele::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    EcrireModeleFichier(F, TableModeleRelationOrdre(NumeroBase(), TraceCreerRelationOrdre), &article_, 0,
                        int(TailleArticleFichierRelationCoursRessource), TraceCreerRelationOrdre);
}

void TOrdreCreerRelationCoursRessourceSurModele::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    LireModeleFichier(F, TableModeleRelationOrdre(NumeroBase(), TraceCreerRelationOrdre), &article_,
                      int(sizeof article_), int(TailleArticleFichierRelationCoursRessource));
}

void TOrdreCreerRelationCoursRessourceSurModele::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    F.EcrireCardinal(IdentRelationOrdre(NumeroBase(), Relation));
}

void TOrdreCreerRelationCoursRessourceSurModele::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    Relation = NumeroRelationOrdre(NumeroBase(), LireCardinalRelationsOrdre(F));
}

// ---- Rewrite from a model ----

TOrdreModifierRelationCoursRessourceSurModele::TOrdreModifierRelationCoursRessourceSurModele(
    int NumeroBase, const TArticleRelationCoursRessource& Modele, std::uint32_t Relation)
    : TOrdreEmploiDuTemps(NumeroBase), Modele(Modele), Relation(Relation) {}

IResultat TOrdreModifierRelationCoursRessourceSurModele::Traiter() {
    TNetRelationCoursRessource* relations = TableRelationsOrdre(NumeroBase());
    if (relations == nullptr) return std::make_shared<TErreurArticleInexistant>();
    XiGardeCourant position(*relations->Handle());
    if (Relation == 0 || !relations->Handle()->XiLire(Relation))
        return std::make_shared<TErreurArticleInexistant>();
    relations->Courant() = Modele;
    return ModifierRelationCoursRessourceCouranteAcces(Acces());
}

void TOrdreModifierRelationCoursRessourceSurModele::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    F.EcrireCardinal(IdentRelationOrdre(NumeroBase(), Relation));
    EcrireModeleFichier(F, TableModeleRelationOrdre(NumeroBase(), TraceModifierRelationOrdre), &Modele,
                        Relation, int(TailleArticleFichierRelationCoursRessource),
                        TraceModifierRelationOrdre);
}

void TOrdreModifierRelationCoursRessourceSurModele::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    Relation = NumeroRelationOrdre(NumeroBase(), LireCardinalRelationsOrdre(F));
    LireModeleFichier(F, TableModeleRelationOrdre(NumeroBase(), TraceModifierRelationOrdre), &Modele,
                      int(sizeof Modele), int(TailleArticleFichierRelationCoursRessource));
}

// ---- Precisions ----

TOrdreModifierPrecisionRelationCoursRessource::TOrdreModifierPrecisionRelationCoursRessource(
    int NumeroBase, std::uint32_t Relation, std::uint8_t Champs, std::uint32_t Matiere,
    std::uint32_t Alternance, std::uint32_t Ponderation, const QString& NomGroupe)
    : TOrdreEmploiDuTemps(NumeroBase), Relation(Relation), Champs(Champs), Matiere(Matiere),
      Alternance(Alternance), Ponderation(Ponderation), NomGroupe(NomGroupe) {}

IResultat TOrdreModifierPrecisionRelationCoursRessource::Traiter() {
    TNetRelationCoursRessource* relations = TableRelationsOrdre(NumeroBase());
    INetBaseTables* base = Base();
    if (relations == nullptr || base == nullptr) return std::make_shared<TErreurArticleInexistant>();
    XiGardeCourant position(*relations->Handle());
    if (Relation == 0 || !relations->Handle()->XiLire(Relation))
        return std::make_shared<TErreurArticleInexistant>();
    const bool matiereRefusee =
        (Champs & ChampPrecisionMatiere) != 0 && !ArticleVivant(*base, QStringLiteral("MATIERE"), Matiere);
    const bool alternanceRefusee = (Champs & ChampPrecisionAlternance) != 0 &&
                                   !ArticleVivant(*base, QStringLiteral("ALTERNANCE"), Alternance);
    const bool ponderationRefusee = (Champs & ChampPrecisionPonderation) != 0 && Ponderation != 0 &&
                                    !ArticleVivant(*base, QStringLiteral("PONDERATION"), Ponderation);
    if (matiereRefusee || alternanceRefusee || ponderationRefusee)
        return std::make_shared<TErreurArgumentsInvalides>();
    TArticleRelationCoursRessource& r = relations->Courant();
    if (Champs & ChampPrecisionAlternance) r.Alternance = Alternance;
    if (Champs & ChampPrecisionMatiere) r.Matiere = Matiere;
    if (Champs & ChampPrecisionPonderation) r.Ponderation = Ponderation;
    if (Champs & ChampPrecisionNomGroupe) r.NomGroupe = NomGroupe.left(16);
    return ModifierRelationCoursRessourceCouranteAcces(Acces());
}

void TOrdreModifierPrecisionRelationCoursRessource::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    F.EcrireCardinal(IdentRelationOrdre(NumeroBase(), Relation));
    EcrireBloc(F, &Champs, 1);
    INetBaseTables* base = Base();
    if (Champs & ChampPrecisionMatiere) F.EcrireCardinal(IdentDansTableOrdre(base, "MATIERE", Matiere));
    if (Champs & ChampPrecisionAlternance)
        F.EcrireCardinal(IdentDansTableOrdre(base, "ALTERNANCE", Alternance));
    if (Champs & ChampPrecisionPonderation)
        F.EcrireCardinal(IdentDansTableOrdre(base, "PONDERATION", Ponderation));
    if (Champs & ChampPrecisionNomGroupe) F.EcrireString(NomGroupe);
}

void TOrdreModifierPrecisionRelationCoursRessource::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    Relation = NumeroRelationOrdre(NumeroBase(), LireCardinalRelationsOrdre(F));
    LireBloc(F, &Champs, 1);
    INetBaseTables* base = Base();
    Matiere = Alternance = Ponderation = 0;
    NomGroupe.clear();
    if (Champs & ChampPrecisionMatiere)
        Matiere = NumeroDansTableOrdre(base, "MATIERE", LireCardinalRelationsOrdre(F));
    if (Champs & ChampPrecisionAlternance)
        Alternance = NumeroDansTableOrdre(base, "ALTERNANCE", LireCardinalRelationsOrdre(F));
    if (Champs & ChampPrecisionPonderation) {
        const std::uint32_t ident = LireCardinalRelationsOrdre(F);
        Ponderation = ident != 0 ? NumeroDansTableOrdre(base, "PONDERATION", ident) : 0;
    }
    if ((Champs & ChampPrecisionNomGroupe) && F.LireString(NomGroupe) < 0) ErreurFluxRelationsOrdre();
}

// ---- Deletion ----

TOrdreSupprimerRelationCoursRessource::TOrdreSupprimerRelationCoursRessource(
    int NumeroBase, std::vector<std::uint32_t> Relations)
    : TOrdreEmploiDuTemps(NumeroBase), Relations(std::move(Relations)) {}

IResultat TOrdreSupprimerRelationCoursRessource::Traiter() {
    TNetRelationCoursRessource* relations = TableRelationsOrdre(NumeroBase());
    INetBaseTables* base = Base();
    if (relations == nullptr || base == nullptr) return std::make_shared<TErreurArticleInexistant>();
    XiGardeCourant position(*relations->Handle());
    TGardeTransactionOrdre transaction(*base);
    for (const std::uint32_t relation : Relations) {
        if (relation == 0 || !relations->Handle()->XiLire(relation))
            return std::make_shared<TErreurArticleInexistant>();
        if (IResultat r = SupprimerRelationCoursRessourceAcces(Acces()); EstEchec(r)) return r;
    }
    transaction.Valider();
    return {};
}

void TOrdreSupprimerRelationCoursRessource::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    std::vector<std::uint32_t> idents(Relations.size());
    for (std::size_t i = 0; i < Relations.size(); ++i)
        idents[i] = IdentRelationOrdre(NumeroBase(), Relations[i]);
    EcrireTableauCardinal(F, idents);
}

void TOrdreSupprimerRelationCoursRessource::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    LireTableauCardinal(F, Relations);
    for (std::uint32_t& r : Relations)
        r = NumeroRelationOrdre(NumeroBase(), r);
}
