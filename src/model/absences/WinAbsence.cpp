#include "model/absences/WinAbsence.h"

#include "core/Comparaisons.h"
#include "database/BasesOuvertes.h"
#include "database/Verificateurs.h"
#include "model/absences/WinMotifAbsence.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/WinProfesseur.h"
#include "model/ecole/WinRessource.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/semaines/SemainesPlaces.h"

#include <QtCore/QtEndian>
#include <cstring>

THandlesTable<TNetAbsence> HandlesAbsence{};

TNetAbsence* TableAbsence(INetBaseTables& base) {
    return dynamic_cast<TNetAbsence*>(base.TableXi(QStringLiteral("ABSENCE")));
}

TNetXi* TableDeRessourceAbsente(INetBaseTables& base, TypeGenreRessource genre) {
    const QString nom = NomTableDeGenreRessource(genre);
    return nom.isEmpty() ? nullptr : base.TableXi(nom);
}

namespace {

using RAbsence = TArticleAbsence;

QString TexteRessourceInexistanteAbsence() {
    return QStringLiteral("Ressource inexistante");
}

// The resource travels as its Ident in the table of its kind.
TRegleLecture LectureRessourceAbsence(std::uint32_t decalage) {
    return [decalage](TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int, IResultat& resultat) {
        auto& a = *reinterpret_cast<RAbsence*>(memoire);
        const std::uint32_t ident = qFromLittleEndian<std::uint32_t>(fichier + decalage);
        a.Ressource = 0;
        if (!EstGenreRessource(a.Genre)) {
            table.ErreurDeserialisation(resultat, TexteRessourceInexistanteAbsence());
            return;
        }
        TNetXi* ressources = TableDeRessourceAbsente(table.Base(), a.Genre);
        std::uint32_t numero = 0;
        if (ressources != nullptr && ident != 0 && ressources->NumeroDIdent(ident, numero)) a.Ressource = numero;
    };
}

void EcritureRessourceAbsence(TNetXi& table, const unsigned char* memoire, unsigned char* fichier, std::uint32_t,
                              IResultat& resultat) {
    const auto& a = *reinterpret_cast<const RAbsence*>(memoire);
    std::uint32_t ident = 0;
    if (!EstGenreRessource(a.Genre)) {
        table.ErreurSerialisation(resultat, TexteRessourceInexistanteAbsence());
    } else if (TNetXi* ressources = TableDeRessourceAbsente(table.Base(), a.Genre); ressources != nullptr) {
        ressources->IdentDeNumero(a.Ressource, ident);
    }
    qToLittleEndian(ident, fichier + 17);
}

// The teacher absences of files below version 13 (teacher, reason, places, then a substitute and a
// subject that later versions keep as substitute courses): read as absences of the teacher.
TRegleLecture LectureAbsenceProfesseurAncienne() {
    return [](TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int, IResultat& resultat) {
        auto& a = *reinterpret_cast<RAbsence*>(memoire);
        a.Genre = TypeGenreRessource::Professeur;
        a.Ressource = 0;
        const std::uint32_t ident = qFromLittleEndian<std::uint32_t>(fichier + 16);
        TNetXi* profs = TableDeRessourceAbsente(table.Base(), TypeGenreRessource::Professeur);
        std::uint32_t numero = 0;
        if (profs != nullptr && ident != 0 && profs->NumeroDIdent(ident, numero))
            a.Ressource = numero;
        else
            table.ErreurDeserialisation(resultat, TexteRessourceInexistanteAbsence());
    };
}

std::uint32_t RessourceParDefautAbsence(INetBaseTables& base, TypeGenreRessource genre) {
    if (genre == TypeGenreRessource::Professeur) return NumeroDeProfesseurParDefautDe(base);
    const auto& parDefaut = ServicesTablesRessources().NumeroParDefaut;
    return parDefaut ? parDefaut(base, NomTableDeGenreRessource(genre)) : 0;
}

bool RessourceAbsenteValide(INetBaseTables& base, TypeGenreRessource genre, std::uint32_t ressource) {
    if (!EstGenreRessource(genre) || ressource == 0) return false;
    TNetXi* t = TableDeRessourceAbsente(base, genre);
    return t != nullptr && t->Handle() != nullptr && t->Handle()->XiExiste(ressource) &&
           ressource != RessourceParDefautAbsence(base, genre);
}

QString TraceAbsenceCourante(TNetAbsence& t, const RAbsence& a, std::uint32_t numero, std::uint32_t champs,
                             const QString& suffixe, int indentation, bool details, bool idents) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("Absence"), indentation);
    TNetMotifAbsence* motifs = TableMotifAbsence(t.Base());
    if (champs != 0) {
        s += QStringLiteral(" :");
        if (champs & 1u) s += QStringLiteral(" N°%1;").arg(numero);
        if (champs & 2u) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        if (champs & 4u) s += QStringLiteral(" PlaceDebut = %1;").arg(a.PlaceDebut);
        if (champs & 8u) s += QStringLiteral(" PlaceFin = %1;").arg(a.PlaceFin);
        if (champs & 16u) {
            std::uint32_t v = a.Motif;
            if (idents && motifs != nullptr && !motifs->IdentDeNumero(a.Motif, v)) v = 0;
            s += QStringLiteral(" Motif = %1;").arg(v);
        }
        if (champs & 32u) {
            std::uint32_t v = a.Ressource;
            TNetXi* r = TableDeRessourceAbsente(t.Base(), a.Genre);
            if (idents && (r == nullptr || !r->IdentDeNumero(a.Ressource, v))) v = 0;
            s += QStringLiteral(" Ressource = %1;").arg(v);
        }
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    if (details && (champs & 16u) && a.Motif != 0 && motifs != nullptr)
        s += QStringLiteral("\r\n") + motifs->TracerMotifAbsence(a.Motif, 0b101111, {}, indentation + 2);
    return s;
}

// The three load-time checks; each deletes a faulty absence.
class TVerificateurAbsence : public TVerificationArticle {
public:
    IResultat VerifierArticle(TOptionsVerificationArticle&) override {
        const auto& a = *static_cast<const RAbsence*>(TamponCourant());
        if (Correcte(Table()->Base(), a)) return {};
        return std::make_shared<TErreur>(TexteErreur() + Trace());
    }
    IResultat CorrigerArticle(TOptionsVerificationArticle& options) override {
        options.Continuer = false;
        auto* t = dynamic_cast<TNetAbsence*>(Table());
        const QString trace = Trace();
        const std::uint32_t numero = NumeroCourant();
        bool echec = true;
        if (t != nullptr) {
            try {
                TOrdreSupprimerArticle suppression(*t, ReglesOrdresAbsence(), ModeFaire);
                suppression.SetArticle(numero);
                echec = EstEchec(suppression.Executer());
            } catch (const std::exception&) {
                echec = true;
            }
        }
        return std::make_shared<TErreur>(
            (echec ? QStringLiteral("Suppression impossible pour l'Absence") : QStringLiteral("Suppression de l'absence")) +
            trace);
    }

protected:
    virtual bool Correcte(INetBaseTables& base, const RAbsence& a) const = 0;
    virtual QString TexteErreur() const = 0;

private:
    QString Trace() const {
        auto* t = dynamic_cast<TNetAbsence*>(Table());
        return t != nullptr ? TraceAbsenceCourante(*t, *static_cast<const RAbsence*>(TamponCourant()), NumeroCourant(),
                                                   1, {}, 0, false, false)
                            : QString();
    }
};

class TVerificateurMotifAbsenceDAbsence : public TVerificateurAbsence {
protected:
    bool Correcte(INetBaseTables& base, const RAbsence& a) const override {
        TNetMotifAbsence* motifs = TableMotifAbsence(base);
        return motifs == nullptr || motifs->Existe(a.Motif);
    }
    QString TexteErreur() const override { return QStringLiteral("NumeroMotif incorrect pour le Absence "); }
};

class TVerificateurRessourceDAbsence : public TVerificateurAbsence {
protected:
    bool Correcte(INetBaseTables& base, const RAbsence& a) const override {
        return RessourceAbsenteValide(base, a.Genre, a.Ressource);
    }
    QString TexteErreur() const override { return QStringLiteral("NumeroRessource incorrect pour l'absence "); }
};

class TVerificateurDatesDAbsence : public TVerificateurAbsence {
protected:
    bool Correcte(INetBaseTables&, const RAbsence& a) const override { return a.PlaceFin >= a.PlaceDebut; }
    QString TexteErreur() const override { return QStringLiteral("Place début > place fin pour l' absence !! "); }
};

} // namespace

void ViderAbsence(TArticleAbsence& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    article.Motif = 0; // the default reason of new absences: none
}

std::shared_ptr<const TDescriptionTable> DescriptionAbsence() {
    static const auto description = [] {
        TDeclarationTable<RAbsence> t(QStringLiteral("ABSENCE"), QStringLiteral("TNetAbsence"));
        t.Champ(QStringLiteral("PlaceDebut"), &RAbsence::PlaceDebut)
            .Champ(QStringLiteral("PlaceFin"), &RAbsence::PlaceFin)
            .Reference(QStringLiteral("Motif"), &RAbsence::Motif, QStringLiteral("MOTIFABSENCE"))
            .Champ(QStringLiteral("Genre"), &RAbsence::Genre)
            .Champ(QStringLiteral("Ressource"), &RAbsence::Ressource);
        const auto genre = t.Cle(&RAbsence::Genre, ComparerByte);
        const auto ressource = t.Cle(&RAbsence::Ressource, ComparerCardinal);
        const auto motif = t.Cle(&RAbsence::Motif, ComparerCardinal);
        const auto debut = t.Cle(&RAbsence::PlaceDebut, ComparerCardinal);
        const auto fin = t.Cle(&RAbsence::PlaceFin, ComparerCardinal);
        t.Index(true, {genre, ressource, motif, debut})
            .Index(false, {genre, ressource, debut, motif})
            .Index(false, {genre, ressource, fin})
            .Index(false, {genre, debut})
            .Index(false, {genre, fin});
        t.Verificateur<TVerificateurMotifAbsenceDAbsence>()
            .Verificateur<TVerificateurRessourceDAbsence>()
            .Verificateur<TVerificateurDatesDAbsence>();
        t.FormatCourant(TailleArticleFichierAbsence)
            .Champ(&RAbsence::Ident, 0)
            .Champ(&RAbsence::PlaceDebut, 4)
            .Champ(&RAbsence::PlaceFin, 8)
            .Champ(&RAbsence::Motif, 12)
            .Champ(&RAbsence::Genre, 16)
            .RegleLecture(LectureRessourceAbsence(17))
            .RegleEcriture(EcritureRessourceAbsence);
        // Below 13: the teachers' absences (24 bytes, then a subject from 11, then one more value from
        // 12.0.2); 13.x: three bytes after the kind.
        const TConditionVersion avant11 = VersionInferieureA(11, 0, 0, 0, 1);
        const TConditionVersion avant1202 = VersionInferieureA(12, 0, 2, 0, 3);
        const TConditionVersion avant13 = VersionInferieureA(13, 0, 0, 0, 1);
        const auto ancienne = [&](const char* classe, TConditionVersion condition, std::uint32_t taille) {
            t.FormatAncien(QString::fromLatin1(classe), std::move(condition), taille)
                .Champ(&RAbsence::Ident, 0)
                .Champ(&RAbsence::PlaceDebut, 4)
                .Champ(&RAbsence::PlaceFin, 8)
                .Champ(&RAbsence::Motif, 12)
                .RegleLecture(LectureAbsenceProfesseurAncienne());
        };
        ancienne("TNetAbsenceAvant1100", avant11, 24);
        ancienne("TNetAbsenceAvant1202", avant1202, 28);
        ancienne("TNetAbsenceAvant1300", avant13, 32);
        t.FormatAncien(QStringLiteral("TNetAbsenceAvant1500"), VersionInferieureA(14, 0, 99, 0, 4), 24)
            .Champ(&RAbsence::Ident, 0)
            .Champ(&RAbsence::PlaceDebut, 4)
            .Champ(&RAbsence::PlaceFin, 8)
            .Champ(&RAbsence::Motif, 12)
            .Champ(&RAbsence::Genre, 16)
            .RegleLecture(LectureRessourceAbsence(20));
        return t.Construire();
    }();
    return description;
}

std::shared_ptr<const TReglesOrdresTable> ReglesOrdresAbsence() {
    static const auto regles =
        TDeclarationReglesOrdres<RAbsence>(ModuleAbsence)
            .InitialiserArticle([](TNetTableEntite<RAbsence>&, RAbsence& a) { ViderAbsence(a); })
            .VerifierCreation([](TNetTableEntite<RAbsence>& t, const RAbsence& a) {
                TNetMotifAbsence* motifs = TableMotifAbsence(t.Base());
                if (motifs == nullptr || !motifs->Existe(a.Motif))
                    DeclencherErreurParCode(CodeMotifAbsenceInexistant, std::int32_t(a.Motif));
                if (!RessourceAbsenteValide(t.Base(), a.Genre, a.Ressource))
                    DeclencherErreurParCode(CodeRessourceInexistanteAbsence, std::int32_t(a.Ressource));
                if (a.PlaceFin < a.PlaceDebut) DeclencherErreurParCode(CodeCreationImpossible, -1);
            })
            .Construire();
    return regles;
}

TNetAbsence::TNetAbsence(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionAbsence()), inscription_(HandlesAbsence, this, slot) {}

TNetAbsence::~TNetAbsence() = default;

std::unique_ptr<TNetAbsence> TNetAbsence::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetAbsence>(base, slot), version);
}

bool TNetAbsence::LireAbsence(std::uint32_t numero, TArticleAbsence& article) const {
    if (Handle() != nullptr && numero != 0 && LireArticle(numero, article)) return true;
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    return false;
}

bool TNetAbsence::Existe(std::uint32_t numero) const {
    return Handle() != nullptr && numero != 0 && Handle()->XiExiste(numero);
}

TypeGenreRessource TNetAbsence::GenreDeAbsence(std::uint32_t numero) const {
    TArticleAbsence a;
    LireAbsence(numero, a);
    return a.Genre;
}

std::uint32_t TNetAbsence::RessourceDeAbsence(std::uint32_t numero) const {
    TArticleAbsence a;
    LireAbsence(numero, a);
    return a.Ressource;
}

std::uint32_t TNetAbsence::MotifDeAbsence(std::uint32_t numero) const {
    TArticleAbsence a;
    LireAbsence(numero, a);
    return a.Motif;
}

std::uint32_t TNetAbsence::PlaceDebutDeAbsence(std::uint32_t numero) const {
    TArticleAbsence a;
    LireAbsence(numero, a);
    return a.PlaceDebut;
}

std::uint32_t TNetAbsence::PlaceFinDeAbsence(std::uint32_t numero) const {
    TArticleAbsence a;
    LireAbsence(numero, a);
    return a.PlaceFin;
}

bool TNetAbsence::EstAbsenceDeClasseOuPartie(std::uint32_t numero) const {
    TArticleAbsence a;
    return LireAbsence(numero, a) &&
           (a.Genre == TypeGenreRessource::Classe || a.Genre == TypeGenreRessource::PartieDivision);
}

bool TNetAbsence::EstAbsenceDeProfesseur(std::uint32_t numero) const {
    TArticleAbsence a;
    return LireAbsence(numero, a) && a.Genre == TypeGenreRessource::Professeur;
}

bool TNetAbsence::ConcerneRessource(const TArticleAbsence& article, TypeGenreRessource genre,
                                    std::uint32_t ressource) const {
    if (article.Genre == genre && article.Ressource == ressource) return true;
    if (genre != TypeGenreRessource::PartieDivision) return false;
    TNetPartieDeClasse* parties = TablePartieDeClasse(Base());
    return parties != nullptr && article.Genre == TypeGenreRessource::Classe &&
           article.Ressource == parties->ClasseDePartieDeClasse(ressource);
}

std::uint32_t TNetAbsence::PlacesParJour() const {
    const int slot = Base().NumeroSlot();
    return InfosGrille(slot >= 0 && slot < NombreSlotsInfosBase ? slot : -1).PlacesParJour;
}

bool TNetAbsence::RencontreSemaine(const TArticleAbsence& article, std::uint32_t semaine) const {
    if (semaine == 0) return false;
    const std::uint64_t parSemaine = 7ull * PlacesParJour();
    return article.PlaceDebut <= std::uint64_t(semaine) * parSemaine - 1 &&
           article.PlaceFin >= std::uint64_t(semaine - 1) * parSemaine;
}

bool TNetAbsence::Couvre(std::uint32_t numero, std::uint32_t a, std::uint32_t b) const {
    TArticleAbsence x;
    return LireAbsence(numero, x) && x.PlaceDebut <= a && b <= x.PlaceFin;
}

bool TNetAbsence::Chevauche(std::uint32_t numero, std::uint32_t a, std::uint32_t b) const {
    TArticleAbsence x;
    return LireAbsence(numero, x) && x.PlaceDebut <= b && a <= x.PlaceFin;
}

bool TNetAbsence::EstAbsenceAccompagnee(std::uint32_t numero) const {
    TArticleAbsence a;
    if (!LireAbsence(numero, a)) return false;
    if (a.Genre != TypeGenreRessource::Groupe && a.Genre != TypeGenreRessource::Classe &&
        a.Genre != TypeGenreRessource::PartieDivision)
        return false;
    TNetMotifAbsence* motifs = TableMotifAbsence(Base());
    return motifs != nullptr && motifs->StatutMotif(a.Motif, TypeGenreRessource::Professeur) ==
                                    std::uint8_t(TypeStatutMotif::Accompagnateur);
}

bool TNetAbsence::ChercherAbsenceContenant(TypeGenreRessource genre, std::uint32_t ressource, std::uint32_t place) {
    if (Handle() == nullptr) return false;
    RAbsence& cle = Courant();
    ViderAbsence(cle);
    cle.Genre = genre;
    cle.Ressource = ressource;
    cle.PlaceFin = place;
    Handle()->XiChercher(4);
    if (Handle()->XiStatut() == 0) return false;
    const RAbsence& a = Courant();
    return a.Genre == genre && a.Ressource == ressource && a.PlaceDebut <= place && place <= a.PlaceFin;
}

std::vector<std::uint32_t> TNetAbsence::ListerAbsencesDeRessource(TypeGenreRessource genre,
                                                                 std::uint32_t ressource) const {
    std::vector<std::uint32_t> numeros;
    if (Handle() == nullptr) return numeros;
    for (const std::uint32_t n : Handle()->XiListerNumeros(3)) {
        const RAbsence a = Article(n);
        if (a.Genre == genre && a.Ressource == ressource) numeros.push_back(n);
    }
    return numeros;
}

bool TNetAbsence::MotifUtilise(std::uint32_t motif) const {
    if (Handle() == nullptr || motif == 0) return false;
    for (const std::uint32_t n : Handle()->XiListerNumeros(0))
        if (Article(n).Motif == motif) return true;
    return false;
}

QString TNetAbsence::TracerAbsence(std::uint32_t numero, std::uint32_t champs, const QString& suffixe,
                                   int indentation, bool details, bool idents) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("Absence"), suffixe, indentation, [&] {
        return TraceAbsenceCourante(*this, Courant(), numero, champs, suffixe, indentation, details, idents);
    });
}
