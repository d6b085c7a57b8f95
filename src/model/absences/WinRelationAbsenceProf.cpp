#include "model/absences/WinRelationAbsenceProf.h"

#include "database/BasesOuvertes.h"
#include "database/VerificateurReference.h"
#include "model/absences/WinAbsence.h"
#include "model/absences/WinMotifAbsence.h"
#include "model/ecole/EnveloppesOrdres.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ecole/WinRessource.h"

#include <cstring>

THandlesTable<TNetRelationAbsenceProf> HandlesRelationAbsenceProf{};

TNetRelationAbsenceProf* TableRelationAbsenceProf(INetBaseTables& base) {
    return dynamic_cast<TNetRelationAbsenceProf*>(base.TableXi(QStringLiteral("RELATIONABSENCEPROF")));
}

namespace {

using RRelAbs = TArticleRelationAbsenceProf;

bool EstAbsenceDeGroupe(const TArticleAbsence& a) {
    return a.Genre == TypeGenreRessource::Groupe || a.Genre == TypeGenreRessource::Classe ||
           a.Genre == TypeGenreRessource::PartieDivision;
}

QString DumpVerificationRelationAbsenceProf(TNetXiZEF& table, std::uint32_t numero, std::uint32_t champs) {
    return static_cast<TNetRelationAbsenceProf&>(table).DumpRelationAbsenceProf(numero, champs, {}, 0);
}

// The relation's own verifier messages carry the trace of the field at fault; the repair's, the number.
class TVerificateurRelationAbsenceProf : public TVerificateurReferenceDeRelation {
public:
    TVerificateurRelationAbsenceProf(const QString& champ, const QString& message, std::uint32_t champsTrace)
        : TVerificateurReferenceDeRelation(
              champ, message,
              [champsTrace](TNetXiZEF& t, std::uint32_t n) { return DumpVerificationRelationAbsenceProf(t, n, champsTrace); },
              &ReglesOrdresRelationAbsenceProf) {}
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override {
        options.Continuer = false;
        auto* t = dynamic_cast<TNetRelationAbsenceProf*>(Table());
        if (t == nullptr) return {};
        const std::uint32_t numero = NumeroCourant();
        const QString trace = t->DumpRelationAbsenceProf(numero, 1, {}, 0);
        bool echec = true;
        try {
            TOrdreSupprimerArticle suppression(*t, ReglesOrdresRelationAbsenceProf(), ModeFaire);
            suppression.SetArticle(numero);
            echec = EstEchec(suppression.Executer());
        } catch (const std::exception&) {
            echec = true;
        }
        return std::make_shared<TErreur>((echec ? QStringLiteral("Suppression impossible pour la RelationAbsenceProf")
                                                : QStringLiteral("Suppression de RelationAbsenceProf")) +
                                         trace);
    }
};

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionRelationAbsenceProf() {
    static const auto description = [] {
        TDeclarationTable<RRelAbs> t(QStringLiteral("RELATIONABSENCEPROF"), QStringLiteral("TNetRelationAbsenceProf"));
        t.Reference(QStringLiteral("Absence"), &RRelAbs::Absence, QStringLiteral("ABSENCE"))
            .Reference(QStringLiteral("Professeur"), &RRelAbs::Professeur, QStringLiteral("PROFESSEUR"));
        t.Index(true, {t.Cle(&RRelAbs::Absence), t.Cle(&RRelAbs::Professeur)})
            .Index(true, {t.Cle(&RRelAbs::Professeur), t.Cle(&RRelAbs::Absence)});
        t.Verificateur<TVerificateurRelationAbsenceProf>(
             QStringLiteral("Absence"), QStringLiteral("NumeroAbsence incorrecte pour la RelationAbsenceProf "), 4u)
            .Verificateur<TVerificateurRelationAbsenceProf>(
                QStringLiteral("Professeur"), QStringLiteral("NumeroProf incorrecte pour la RelationAbsenceProf "), 2u);
        t.FormatCourantCompact();
        return t.Construire();
    }();
    return description;
}

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresRelationAbsenceProf() {
    static const auto regles =
        TDeclarationReglesOrdres<RRelAbs>(ModuleRelationAbsenceProf)
            .VerifierCreation([](TNetTableEntite<RRelAbs>& t, const RRelAbs& a) {
                if (!ArticleVivant(t.Base(), QStringLiteral("PROFESSEUR"), a.Professeur))
                    DeclencherErreurParCode(43, std::int32_t(a.Professeur));
                if (!ArticleVivant(t.Base(), QStringLiteral("ABSENCE"), a.Absence))
                    DeclencherErreurParCode(CodeAbsenceInexistanteRelation, std::int32_t(a.Absence));
            })
            .Construire();
    return regles;
}

TNetRelationAbsenceProf::TNetRelationAbsenceProf(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionRelationAbsenceProf()), inscription_(HandlesRelationAbsenceProf, this, slot) {}

TNetRelationAbsenceProf::~TNetRelationAbsenceProf() = default;

std::unique_ptr<TNetRelationAbsenceProf> TNetRelationAbsenceProf::CreerTable(INetBaseTables& base,
                                                                             const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetRelationAbsenceProf>(base, slot), version);
}

bool TNetRelationAbsenceProf::ChercherRelationAbsenceProf(std::uint32_t absence, std::uint32_t professeur) {
    if (Handle() == nullptr) return false;
    Courant().Absence = absence;
    Courant().Professeur = professeur;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetRelationAbsenceProf::RelationAbsenceProfExiste(std::uint32_t absence, std::uint32_t professeur) const {
    if (Handle() == nullptr) return false;
    RRelAbs cle{};
    cle.Absence = absence;
    cle.Professeur = professeur;
    return Handle()->XiNumeroCle(2, &cle) != 0;
}

std::vector<std::uint32_t> TNetRelationAbsenceProf::ListerRelationsAbsenceProfDeProfesseur(std::uint32_t professeur) const {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr) return numeros;
    for (const std::uint32_t n : Handle()->XiListerNumeros(3))
        if (Article(n).Professeur == professeur) numeros.push_back(n);
    return numeros;
}

std::vector<std::uint32_t> TNetRelationAbsenceProf::ListerRelationsAbsenceProfDAbsence(std::uint32_t absence) const {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr) return numeros;
    for (const std::uint32_t n : Handle()->XiListerNumeros(2))
        if (Article(n).Absence == absence) numeros.push_back(n);
    return numeros;
}

std::vector<std::uint32_t> TNetRelationAbsenceProf::ListerProfesseursDAbsence(std::uint32_t absence) const {
    std::vector<std::uint32_t> profs;
    for (const std::uint32_t n : ListerRelationsAbsenceProfDAbsence(absence)) profs.push_back(Article(n).Professeur);
    return profs;
}

std::vector<std::uint32_t> TNetRelationAbsenceProf::ListerProfesseursDAbsenceDeGroupe(std::uint32_t absence) const {
    TNetAbsence* absences = TableAbsence(Base());
    TArticleAbsence a{};
    if (absences == nullptr || !absences->LireAbsence(absence, a) || !EstAbsenceDeGroupe(a)) return {};
    return ListerProfesseursDAbsence(absence);
}

std::vector<std::uint32_t>
TNetRelationAbsenceProf::ListerRelationsAbsenceProfDeProfesseurSurPlages(std::uint32_t debut, std::uint32_t fin,
                                                                         std::uint32_t professeur) const {
    std::vector<std::uint32_t> numeros;
    TNetAbsence* absences = TableAbsence(Base());
    if (absences == nullptr) return numeros;
    for (const std::uint32_t n : ListerRelationsAbsenceProfDeProfesseur(professeur)) {
        TArticleAbsence a{};
        const std::uint32_t absence = Article(n).Absence;
        if (!absences->LireAbsence(absence, a) || !EstAbsenceDeGroupe(a)) continue;
        const bool chevauche = (a.PlaceDebut <= debut && fin <= a.PlaceFin) || (a.PlaceFin >= debut && a.PlaceDebut <= fin);
        if (!chevauche) continue;
        if (AbsenceCouverteParAbsenceDuProfesseur(Base(), professeur, absence, false)) continue;
        numeros.push_back(n);
    }
    return numeros;
}

bool TNetRelationAbsenceProf::CreerRelationAbsenceProfSurModele(const TArticleRelationAbsenceProf& modele,
                                                                IResultatParCode& Resultat) {
    return CreerSurModeleEnveloppe(*this, Ordres(), modele, Resultat);
}

bool TNetRelationAbsenceProf::CreerRelationAbsenceProf(std::uint32_t absence, std::uint32_t professeur,
                                                       IResultatParCode& Resultat) {
    return CreerRelationAbsenceProfSurModele(TArticleRelationAbsenceProf{0, absence, professeur}, Resultat);
}

bool TNetRelationAbsenceProf::SupprimerRelationAbsenceProfCourante(bool, IResultatParCode& Resultat) {
    return SupprimerCourantEnveloppe(Ordres(), Resultat);
}

bool TNetRelationAbsenceProf::SupprimerRelationAbsenceProf(std::uint32_t numero, bool forcer,
                                                           IResultatParCode& Resultat) {
    return SurArticleEnveloppe(*this, ModuleRelationAbsenceProf, numero, Resultat,
                               [&] { return SupprimerRelationAbsenceProfCourante(forcer, Resultat); });
}

bool TNetRelationAbsenceProf::SupprimerTableauDeRelationsAbsenceProf(TArrayOfNumero& tableau,
                                                                     IResultatParCode& Resultat) {
    return SupprimerTableauEnveloppe(Ordres(), tableau, Resultat);
}

QString TNetRelationAbsenceProf::DumpRelationAbsenceProf(std::uint32_t numero, std::uint32_t champs,
                                                         const QString& commentaire, int indentation, bool details,
                                                         bool idents) {
    const QString entite = QStringLiteral("RelationAbsenceProf");
    return DumpArticleDeNumero(*Handle(), numero, entite, commentaire, indentation, [&] {
        const RRelAbs a = Courant();
        QString s = QStringLiteral("%1").arg(entite, indentation);
        std::uint32_t prof = a.Professeur, absence = a.Absence;
        if (idents) {
            if (TNetXi* p = Base().TableXi(QStringLiteral("PROFESSEUR")); p == nullptr || !p->IdentDeNumero(a.Professeur, prof))
                prof = 0;
            if (TNetXi* x = Base().TableXi(QStringLiteral("ABSENCE")); x == nullptr || !x->IdentDeNumero(a.Absence, absence))
                absence = 0;
        }
        if (champs != 0) {
            s += QStringLiteral(" :");
            if (champs & 1u) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
            if (champs & 2u) s += QStringLiteral(" Prof = %1;").arg(prof);
            if (champs & 4u) s += QStringLiteral(" Absence = %1;").arg(absence);
        }
        if (!commentaire.isEmpty()) s += QLatin1Char(' ') + commentaire;
        if (details) {
            if (auto* profs = dynamic_cast<TNetProfesseur*>(Base().TableXi(QStringLiteral("PROFESSEUR"))))
                s += QStringLiteral("\r\n") + profs->DumpProfesseur(a.Professeur, ChampDump(0) | ChampDump(2) | ChampDump(3), {}, indentation + 2,
                                                                    idents, false);
            if (TNetAbsence* absences = TableAbsence(Base()))
                s += QStringLiteral("\r\n") + absences->TracerAbsence(a.Absence, 0b111111, {}, indentation + 2, false, idents);
        }
        return s;
    });
}

bool AbsenceCouverteParAbsenceDuProfesseur(INetBaseTables& base, std::uint32_t professeur, std::uint32_t absence,
                                           bool avecRelation) {
    TNetAbsence* absences = TableAbsence(base);
    TNetMotifAbsence* motifs = TableMotifAbsence(base);
    TArticleAbsence a{};
    if (absences == nullptr || motifs == nullptr || !absences->LireAbsence(absence, a) || !EstAbsenceDeGroupe(a))
        return false;
    if (motifs->StatutMotif(a.Motif, TypeGenreRessource::Professeur) != std::uint8_t(TypeStatutMotif::Accompagnateur))
        return false;
    if (avecRelation) {
        TNetRelationAbsenceProf* relations = TableRelationAbsenceProf(base);
        if (relations == nullptr || !relations->RelationAbsenceProfExiste(absence, professeur)) return false;
    }
    for (const std::uint32_t n : absences->ListerAbsencesDeRessource(TypeGenreRessource::Professeur, professeur)) {
        TArticleAbsence p{};
        absences->LireAbsence(n, p);
        if (p.PlaceDebut == a.PlaceDebut && p.PlaceFin >= a.PlaceFin && p.Motif == a.Motif) return true;
    }
    return false;
}
