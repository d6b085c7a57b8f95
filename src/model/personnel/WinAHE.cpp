#include "model/personnel/WinAHE.h"
#include "database/VerificateurReference.h"

#include "core/Comparaisons.h"
#include "database/BasesOuvertes.h"
#include "database/NumerosDePlage.h"
#include "model/calendrier/OutilDuree.h"
#include "model/ecole/EnveloppesOrdres.h"
#include "model/ecole/WinProfesseur.h"

#include <QtCore/QtEndian>
#include <cstring>

THandlesTable<TNetAHE> HandlesAHE{};
THandlesTable<TNetRelationProfAHE> HandlesRelationProfAHE{};

TNetAHE* TableAHE(INetBaseTables& base) {
    return dynamic_cast<TNetAHE*>(base.TableXi(QStringLiteral("AHE")));
}

TNetRelationProfAHE* TableRelationProfAHE(INetBaseTables& base) {
    return dynamic_cast<TNetRelationProfAHE*>(base.TableXi(QStringLiteral("RELATIONPROFAHE")));
}

namespace {

using RAHE = TArticleAHE;
using RRelationAHE = TArticleRelationProfAHE;

// The 64-byte layouts: the code on 1 + `code` bytes, then the labels, the kind and the import flag.
TDeclarationFormat<RAHE> CorpsAHEAncien(TDeclarationFormat<RAHE> f, int code) {
    const std::uint32_t libelle = 4 + 1 + std::uint32_t(code);
    f.Champ(&RAHE::Ident, 0)
        .ChaineAnsi(&RAHE::Code, 4, code)
        .ChaineAnsi(&RAHE::Libelle, libelle, 10)
        .ChaineAnsi(&RAHE::LibelleLong, libelle + 11, 40)
        .Champ(&RAHE::Genre, libelle + 52)
        .Champ(&RAHE::DepuisGEP, libelle + 53);
    return f;
}

// Durations stored as whole units (`parJour` a day) at offset 12; hundredths of an hour go through
// the minutes grid.
TRegleLecture DureeEnUnitesAHE(int parJour) {
    return [parJour](TNetXi&, const unsigned char* fichier, unsigned char* memoire, int, IResultat&) {
        const auto n = qFromLittleEndian<std::int32_t>(fichier + 12);
        auto* a = reinterpret_cast<RRelationAHE*>(memoire);
        if (parJour == DureeCentiemesParJour)
            a->DureeAHE.DepuisCentiemes(n);
        else
            a->DureeAHE.DepuisUnites(parJour, n);
    };
}

TDeclarationFormat<RRelationAHE> CorpsRelationAHEAncien(TDeclarationFormat<RRelationAHE> f) {
    f.Champ(&RRelationAHE::Ident, 0).Champ(&RRelationAHE::AHE, 4).Champ(&RRelationAHE::Professeur, 8);
    return f;
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionAHE() {
    static const auto description = [] {
        TDeclarationTable<RAHE> t(QStringLiteral("AHE"), QStringLiteral("TNetAHE"));
        t.Champ(QStringLiteral("Code"), &RAHE::Code)
            .Champ(QStringLiteral("Libelle"), &RAHE::Libelle)
            .Champ(QStringLiteral("LibelleLong"), &RAHE::LibelleLong)
            .Champ(QStringLiteral("Genre"), &RAHE::Genre)
            .Champ(QStringLiteral("DepuisGEP"), &RAHE::DepuisGEP);
        const auto libelle = t.Cle(&RAHE::Libelle, ComparerChainesCourtes, sizeof(TypeChaineCourte10));
        t.Index(true, {t.Cle(&RAHE::Code, ComparerChainesCourtes, sizeof(TypeChaineCourte4)), libelle});
        t.Index(false, {libelle, t.Cle(&RAHE::Genre, ComparerOctets, 1)});
        t.FormatCourantCompact();
        // Below 12.0.9, and from 13.0.0 to 13.0.2, the code had 3 characters.
        const TConditionVersion avant1209 = VersionInferieureA(12, 0, 9, 0, 4);
        const TConditionVersion avant1300 = VersionInferieureA(13, 0, 0, 0, 4);
        const TConditionVersion avant1302 = VersionInferieureA(13, 0, 2, 0, 4);
        CorpsAHEAncien(
            t.FormatAncien(
                QStringLiteral("TNetAHEAvant1302"),
                [=](const TypeVersion& v) { return avant1209(v) || (!avant1300(v) && avant1302(v)); }, 64),
            3);
        CorpsAHEAncien(
            t.FormatAncien(QStringLiteral("TNetAHEAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 64), 4);
        return t.Construire();
    }();
    return description;
}

std::shared_ptr<const TDescriptionTable> DescriptionRelationProfAHE() {
    static const auto description = [] {
        TDeclarationTable<RRelationAHE> t(QStringLiteral("RELATIONPROFAHE"),
                                          QStringLiteral("TNetRelationProfAHE"));
        TOptionsReference requise;
        requise.Obligatoire = true;
        t.Reference(QStringLiteral("AHE"), &RRelationAHE::AHE, QStringLiteral("AHE"), requise)
            .Reference(QStringLiteral("Professeur"), &RRelationAHE::Professeur, QStringLiteral("PROFESSEUR"),
                       requise)
            .Champ(QStringLiteral("DureeAHE"), &RRelationAHE::DureeAHE);
        t.Index(true, {t.Cle(&RRelationAHE::Professeur), t.Cle(&RRelationAHE::AHE)});
        t.FormatCourantCompact();
        CorpsRelationAHEAncien(t.FormatAncien(QStringLiteral("TNetRelationProfAHEAvant11002"),
                                              VersionInferieureA(11, 0, 0, 0, 1), 16))
            .RegleLecture(DureeEnUnitesAHE(DureeCentiemesParJour));
        CorpsRelationAHEAncien(t.FormatAncien(QStringLiteral("TNetRelationProfAHEAvant1300"),
                                              VersionInferieureA(13, 0, 0, 0, 1), 16))
            .RegleLecture(DureeEnUnitesAHE(1440));
        CorpsRelationAHEAncien(t.FormatAncien(QStringLiteral("TNetRelationProfAHEAvant1500"),
                                              VersionInferieureA(14, 0, 99, 0, 4), 24))
            .Champ(&RRelationAHE::DureeAHE, 16);
        const auto entite = [](TNetXiZEF& table, std::uint32_t numero) {
            return static_cast<TNetRelationProfAHE&>(table).DumpRelationProfAHE(numero, 31, QString(), 0);
        };
        t.Verificateur<TVerificateurReferenceDeRelation>(
            QStringLiteral("AHE"), QStringLiteral("NumeroAHE incorrect pour le RelationProfAHE "), entite,
            &ReglesOrdresRelationProfAHE, TVerificateurReferenceDeRelation::TNumeroRefuse());
        t.Verificateur<TVerificateurReferenceDeRelation>(
            QStringLiteral("Professeur"),
            QStringLiteral("NumeroProfesseur incorrect pour le RelationProfAHE "), entite,
            &ReglesOrdresRelationProfAHE,
            TVerificateurReferenceDeRelation::TNumeroRefuse(&NumeroDeProfesseurParDefautDe));
        return t.Construire();
    }();
    return description;
}

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresAHE() {
    static const auto regles = TDeclarationReglesOrdres<RAHE>(ModuleAHE).Construire();
    return regles;
}

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationProfAHE() {
    static const auto regles =
        TDeclarationReglesOrdres<RRelationAHE>(ModuleRelationProfAHE)
            .VerifierCreation([](TNetTableEntite<RRelationAHE>& t, const RRelationAHE& a) {
                auto* profs = dynamic_cast<TNetProfesseur*>(t.Base().TableXi(QStringLiteral("PROFESSEUR")));
                const std::uint32_t defaut = profs != nullptr ? profs->NumeroDeProfesseurParDefaut() : 0;
                if (!ArticleVivant(t.Base(), QStringLiteral("AHE"), a.AHE) || a.Professeur == defaut)
                    DeclencherErreurParCode(CodeAHEInexistante, std::int32_t(a.AHE));
                VerifierReferenceChamp(t.Base(), QStringLiteral("PROFESSEUR"), a.Professeur, true, 43);
            })
            .Construire();
    return regles;
}

// ---- AHE ----

TNetAHE::TNetAHE(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionAHE()), inscription_(HandlesAHE, this, slot) {}

TNetAHE::~TNetAHE() = default;

std::unique_ptr<TNetAHE> TNetAHE::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetAHE>(base, slot), version);
}

TArticleAHE TNetAHE::Modele(const QString& code, const QString& libelle, const QString& libelleLong,
                            std::uint8_t genre, bool depuisGEP) {
    RAHE a;
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    a.Code = TypeChaineCourte4(code.left(4));
    a.Libelle = TypeChaineCourte10(libelle.left(10));
    a.LibelleLong = TypeChaineCourte40(libelleLong.left(40));
    a.Genre = genre;
    a.DepuisGEP = depuisGEP;
    return a;
}

bool TNetAHE::ChercherAHE(const QString& code, const QString& libelle) {
    if (Handle() == nullptr) return false;
    Courant().Code = TypeChaineCourte4(code.left(4));
    Courant().Libelle = TypeChaineCourte10(libelle.left(10));
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetAHE::EstIndeterminee(const TArticleAHE& a) {
    const QString code = a.Code.VersChaine();
    return a.Libelle.VersChaine() == QStringLiteral("INDET") &&
           (code == QStringLiteral("ARA") || code == QStringLiteral("ARE"));
}

std::uint32_t TNetAHE::IdentDeAHE(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetAHE::NumeroDeAHEParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

bool TNetAHE::AHEExiste(std::uint32_t numero) const {
    return Handle() != nullptr && numero != 0 && Handle()->XiExiste(numero);
}

bool TNetAHE::ParcourirAHE(int numIndex, const TAction& action) {
    return Handle() != nullptr && Handle()->XiPourChaque(numIndex, action, {}, true);
}

QString TNetAHE::DumpAHECourante(std::uint32_t champs, const QString& suffixe, int indentation) {
    const RAHE a = Courant();
    QString s = QStringLiteral("%1").arg(QStringLiteral("AHE"), indentation);
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" Code = '%1';").arg(a.Code.VersChaine());
        if (champs & 8u) s += QStringLiteral(" Libelle = '%1';").arg(a.Libelle.VersChaine());
        if (champs & 16u) s += QStringLiteral(" LibelleLong = '%1';").arg(a.LibelleLong.VersChaine());
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    return s;
}

QString TNetAHE::DumpAHE(std::uint32_t numero, std::uint32_t champs, const QString& suffixe,
                         int indentation) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("AHE"), suffixe, indentation,
                               [&] { return DumpAHECourante(champs, suffixe, indentation); });
}

// ---- Relations ----

TNetRelationProfAHE::TNetRelationProfAHE(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRelationProfAHE()), inscription_(HandlesRelationProfAHE, this, slot) {}

TNetRelationProfAHE::~TNetRelationProfAHE() = default;

QString TNetRelationProfAHE::DumpRelationProfAHE(std::uint32_t numero, std::uint32_t champs,
                                                 const QString& suffixe, int indentation) {
    const QString entite = QStringLiteral("RelationProfAHE");
    return DumpArticleDeNumero(*Handle(), numero, entite, suffixe, indentation, [&] {
        const TArticleRelationProfAHE a = Courant();
        QString s = QStringLiteral("%1").arg(entite, indentation);
        if (champs != 0) {
            s += QStringLiteral(" :");
            if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
            if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
            if (champs & 4u) s += QStringLiteral(" Professeur = %1;").arg(a.Professeur);
            if (champs & 8u) s += QStringLiteral(" AHE = %1;").arg(a.AHE);
            if (champs & 16u) {
                QString duree;
                TOutilDuree::EnHeuresEtMinutes(a.DureeAHE, duree);
                s += QStringLiteral(" DureeAHE = %1;").arg(duree);
            }
        }
        if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
        return s;
    });
}

std::unique_ptr<TNetRelationProfAHE> TNetRelationProfAHE::CreerTable(INetBaseTables& base,
                                                                     const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetRelationProfAHE>(base, slot), version);
}

std::uint32_t TNetRelationProfAHE::NumeroRelation(std::uint32_t ahe, std::uint32_t professeur) {
    if (Handle() == nullptr) return 0;
    RRelationAHE cle{};
    cle.AHE = ahe;
    cle.Professeur = professeur;
    return Handle()->XiNumeroCle(2, &cle);
}

bool TNetRelationProfAHE::ChercherRelationProfAHE(std::uint32_t ahe, std::uint32_t professeur) {
    if (Handle() == nullptr) return false;
    Courant().AHE = ahe;
    Courant().Professeur = professeur;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetRelationProfAHE::ChercherAHEDuProfesseurCourant(std::uint32_t ahe) {
    const std::uint32_t professeur = NumeroCourantDeTable(Base(), QStringLiteral("PROFESSEUR"));
    return professeur != 0 && ChercherRelationProfAHE(ahe, professeur);
}

std::vector<std::uint32_t>
TNetRelationProfAHE::ListerRelationsProfAHEDeProfesseur(std::uint32_t professeur) const {
    RRelationAHE cle{};
    cle.Professeur = professeur;
    return NumerosDePlage(*this, 2, cle,
                          [professeur](const RRelationAHE& r) { return r.Professeur == professeur; });
}

std::vector<std::uint32_t> TNetRelationProfAHE::ListerRelationsDeAHE(std::uint32_t ahe) const {
    std::vector<std::uint32_t> liste;
    if (Handle() == nullptr) return liste;
    for (std::uint32_t n : Handle()->XiListerNumeros(0))
        if (Article(n).AHE == ahe) liste.push_back(n);
    return liste;
}

bool TNetRelationProfAHE::ParcourirAHEDeProfesseur(std::uint32_t professeur, const TAction& action) {
    return ParcourirNumerosAvecReference<RRelationAHE>(
        *this, TableAHE(Base()), &RRelationAHE::AHE, ListerRelationsProfAHEDeProfesseur(professeur), action);
}

bool TNetRelationProfAHE::ParcourirAHEDuProfesseurCourant(const TAction& action) {
    const std::uint32_t professeur = NumeroCourantDeTable(Base(), QStringLiteral("PROFESSEUR"));
    return professeur != 0 && ParcourirAHEDeProfesseur(professeur, action);
}

bool TNetRelationProfAHE::ParcourirProfesseursDeAHE(std::uint32_t ahe, const TAction& action) {
    return ParcourirNumerosAvecReference(*this, Base().TableXi(QStringLiteral("PROFESSEUR")),
                                         &RRelationAHE::Professeur, ListerRelationsDeAHE(ahe), action);
}

bool TNetRelationProfAHE::ParcourirProfesseursDeAHECourante(const TAction& action) {
    const std::uint32_t ahe = NumeroCourantDeTable(Base(), QStringLiteral("AHE"));
    return ahe != 0 && ParcourirProfesseursDeAHE(ahe, action);
}

std::uint32_t TNetRelationProfAHE::NombreAHEDuProfesseurCourant() const {
    const std::uint32_t professeur = NumeroCourantDeTable(Base(), QStringLiteral("PROFESSEUR"));
    return professeur != 0 ? std::uint32_t(ListerRelationsProfAHEDeProfesseur(professeur).size()) : 0;
}

TypeDuree TNetRelationProfAHE::TotalAHE(std::uint32_t professeur, std::uint8_t genre, int depuisGEP) const {
    TypeDuree total;
    TNetAHE* ahes = TableAHE(Base());
    if (ahes == nullptr) return total;
    for (std::uint32_t n : ListerRelationsProfAHEDeProfesseur(professeur)) {
        const RRelationAHE r = Article(n);
        RAHE a;
        if (!ahes->LireArticle(r.AHE, a) || a.Genre != genre) continue;
        if (depuisGEP >= 0 && a.DepuisGEP != (depuisGEP != 0)) continue;
        total.Ajouter(r.DureeAHE);
    }
    return total;
}

TypeDuree TNetRelationProfAHE::TotalAHEEtablissementDuProfesseurCourant() const {
    return TotalAHE(NumeroCourantDeTable(Base(), QStringLiteral("PROFESSEUR")), GenreAHEEtablissement);
}

TypeDuree TNetRelationProfAHE::TotalAHEEtablissementDeGEPDuProfesseurCourant() const {
    return TotalAHE(NumeroCourantDeTable(Base(), QStringLiteral("PROFESSEUR")), GenreAHEEtablissement, 1);
}

TypeDuree TNetRelationProfAHE::TotalAHEEtablissementHorsGEPDuProfesseurCourant() const {
    return TotalAHE(NumeroCourantDeTable(Base(), QStringLiteral("PROFESSEUR")), GenreAHEEtablissement, 0);
}

TypeDuree TNetRelationProfAHE::TotalAHEAcademieDuProfesseurCourant() const {
    return TotalAHE(NumeroCourantDeTable(Base(), QStringLiteral("PROFESSEUR")), GenreAHEAcademie);
}

// ---- Wrappers ----

bool TNetAHE::CreerAHESurModele(const TArticleAHE& modele, IResultatParCode& Erreur) {
    return CreerSurModeleEnveloppe(*this, Ordres(), modele, Erreur);
}

bool TNetAHE::SupprimerAHECourante(bool, IResultatParCode& Erreur) {
    return SupprimerCourantEnveloppe(Ordres(), Erreur);
}

bool TNetAHE::ModifierCodeAHECourante(const TypeChaineCourte4& code, IResultatParCode& Erreur) {
    return ModifierCourantEnveloppe(Ordres(), &TArticleAHE::Code, code, Erreur);
}

bool TNetAHE::ModifierLibelleAHECourante(const TypeChaineCourte10& libelle, IResultatParCode& Erreur) {
    return ModifierCourantEnveloppe(Ordres(), &TArticleAHE::Libelle, libelle, Erreur);
}

bool TNetAHE::ModifierLibelleLongAHECourante(const TypeChaineCourte40& libelleLong,
                                             IResultatParCode& Erreur) {
    return ModifierCourantEnveloppe(Ordres(), &TArticleAHE::LibelleLong, libelleLong, Erreur);
}

bool TNetAHE::ModifierGenreAHECourante(std::uint8_t genre, IResultatParCode& Erreur) {
    return ModifierCourantEnveloppe(Ordres(), &TArticleAHE::Genre, genre, Erreur);
}

bool TNetAHE::ModifierDepuisGEPAHECourante(bool depuisGEP, IResultatParCode& Erreur) {
    return ModifierCourantEnveloppe(Ordres(), &TArticleAHE::DepuisGEP, depuisGEP, Erreur);
}

bool TNetAHE::ModifierGenreTableauAHE(TArrayOfNumero& liste, std::uint8_t genre, IResultatParCode& Erreur) {
    return ModifierTableauEnveloppe(Ordres(), liste, &TArticleAHE::Genre, genre, Erreur);
}

bool TNetAHE::ModifierDepuisGEPTableauAHE(TArrayOfNumero& liste, bool depuisGEP, IResultatParCode& Erreur) {
    return ModifierTableauEnveloppe(Ordres(), liste, &TArticleAHE::DepuisGEP, depuisGEP, Erreur);
}

bool TNetRelationProfAHE::CreerRelationProfAHESurModele(const TArticleRelationProfAHE& modele,
                                                        IResultatParCode& Erreur) {
    return CreerSurModeleEnveloppe(*this, Ordres(), modele, Erreur);
}

bool TNetRelationProfAHE::CreerRelationProfAHE(std::uint32_t professeur, std::uint32_t ahe,
                                               const TypeDuree& duree, IResultatParCode& Erreur) {
    TArticleRelationProfAHE modele{};
    modele.AHE = ahe;
    modele.Professeur = professeur;
    modele.DureeAHE = duree;
    return CreerRelationProfAHESurModele(modele, Erreur);
}

bool TNetRelationProfAHE::SupprimerRelationProfAHECourante(bool, IResultatParCode& Erreur) {
    return SupprimerCourantEnveloppe(Ordres(), Erreur);
}

bool TNetRelationProfAHE::SupprimerTableauDeRelationsProfAHE(TArrayOfNumero& liste,
                                                             IResultatParCode& Erreur) {
    return SupprimerTableauEnveloppe(Ordres(), liste, Erreur);
}

bool TNetRelationProfAHE::ModifierDureeRelationProfAHECourante(const TypeDuree& duree,
                                                               IResultatParCode& Erreur) {
    return ModifierCourantEnveloppe(Ordres(), &TArticleRelationProfAHE::DureeAHE, duree, Erreur);
}
