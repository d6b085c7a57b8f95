#include "model/cours/WinCours.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/WinProfesseur.h"

#include <QtCore/QtEndian>
#include <algorithm>
#include <cstring>

THandlesTable<TNetCours> HandlesCours{};

TNetCours* CoursBaseCourante() {
    return TableDeSlot(HandlesCours, NumeroBaseCourante());
}

TNetCours* TableCours(INetBaseTables& base) {
    return dynamic_cast<TNetCours*>(base.TableXi(QStringLiteral("COURS")));
}

TPereDeCoursFils& PereDeCoursFils() {
    static TPereDeCoursFils pere;
    return pere;
}

namespace {

using R = TArticleCours;

// A reference the load and save rules check by hand, with its own message.
struct TReferenceCours {
    const char* Table;
    std::uint32_t R::*Membre;
    std::uint32_t Decalage; // of the ident in the file record
    const char* Message;
    enum { SiNonNul, Toujours, SiEnseignementNormal } Exigence;
};

const TReferenceCours ReferencesCours[] = {
    {"LIBELLECOURS", &R::LibelleCours, 30, "Libellé cours invalide", TReferenceCours::SiNonNul},
    {"MATIERE", &R::Matiere, 57, "Matière cours invalide", TReferenceCours::SiEnseignementNormal},
    {"SITE", &R::Site, 61, "Site cours invalide", TReferenceCours::SiNonNul},
    {"PONDERATION", &R::Ponderation, 65, "Pondération cours invalide", TReferenceCours::Toujours},
    {"ALTERNANCE", &R::Alternance, 69, "Alternance cours invalide", TReferenceCours::Toujours},
    {"MODALITE", &R::Modalite, 73, "Modalité cours invalide", TReferenceCours::Toujours},
    {"CALENDRIER", &R::Calendrier, 77, "Calendrier cours invalide", TReferenceCours::SiNonNul},
    {"PRESIDENTCONSEIL", &R::PresidentConseil, 82, "Président cours invalide", TReferenceCours::SiNonNul},
};

// A table that is not part of the base cannot be asked: its references are neither resolved nor
// reported (they read 0).
bool TableAbsente(TNetXi& table, const char* nom) {
    return table.Base().TableXi(QString::fromLatin1(nom)) == nullptr;
}

void RegleLectureCours(TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int,
                       IResultat& resultat) {
    R& a = *reinterpret_cast<R*>(memoire);
    a.CoursPere = 0;
    for (const TReferenceCours& ref : ReferencesCours) {
        if (a.*ref.Membre != 0 || TableAbsente(table, ref.Table)) continue;
        const std::uint32_t ident = qFromLittleEndian<std::uint32_t>(fichier + ref.Decalage);
        const bool erreur = ref.Exigence == TReferenceCours::Toujours ||
                            (ref.Exigence == TReferenceCours::SiNonNul && ident != 0) ||
                            (ref.Exigence == TReferenceCours::SiEnseignementNormal &&
                             a.StatutCours == TypeStatutCours::EnseignementNormal);
        if (erreur) table.ErreurDeserialisation(resultat, QString::fromUtf8(ref.Message));
    }
}

void RegleEcritureCours(TNetXi& table, const unsigned char*, unsigned char* fichier, std::uint32_t,
                        IResultat& resultat) {
    // Byte 87 is reserved and written as 0.
    fichier[87] = 0;
    for (const TReferenceCours& ref : ReferencesCours) {
        if (ref.Exigence == TReferenceCours::SiNonNul || TableAbsente(table, ref.Table)) continue;
        if (qFromLittleEndian<std::uint32_t>(fichier + ref.Decalage) == 0)
            table.ErreurSerialisation(resultat, QString::fromUtf8(ref.Message));
    }
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionCours() {
    static const auto description = [] {
        TDeclarationTable<R> t(QStringLiteral("COURS"), QStringLiteral("TNetCours"));
        // The rules report unresolved references with the table's own texts.
        const TOptionsReference silencieux{false, true, 0};
        const auto reference = [&](const char* nom, std::uint32_t R::*membre, const char* table) {
            t.Reference(QString::fromLatin1(nom), membre, QString::fromLatin1(table), silencieux);
        };
        t.Champ(QStringLiteral("StatutCours"), &R::StatutCours)
            .Champ(QStringLiteral("DansDomaine"), &R::DansDomaine)
            .Champ(QStringLiteral("ChoixSemaine"), &R::ChoixSemaine)
            .Champ(QStringLiteral("DomaineCours"), &R::DomaineCours)
            .Champ(QStringLiteral("DomainePotentiel"), &R::DomainePotentiel)
            .Champ(QStringLiteral("ValeurTri1"), &R::ValeurTri1)
            .Champ(QStringLiteral("ValeurTri2"), &R::ValeurTri2)
            .Champ(QStringLiteral("Place"), &R::Place)
            .Champ(QStringLiteral("PlaceMemorisee"), &R::PlaceMemorisee)
            .Champ(QStringLiteral("Duree"), &R::Duree);
        reference("LibelleCours", &R::LibelleCours, "LIBELLECOURS");
        t.Champ(QStringLiteral("EstExtrait"), &R::EstExtrait)
            .Champ(QStringLiteral("Etat"), &R::Etat)
            .Champ(QStringLiteral("Marque"), &R::Marque)
            .Champ(QStringLiteral("Periode"), &R::Periode)
            .Champ(QStringLiteral("RaisonEchec"), &R::RaisonEchec)
            .Champ(QStringLiteral("NumeroImportGEP"), &R::NumeroImportGEP)
            .Champ(QStringLiteral("ModeRepartition"), &R::ModeRepartition)
            .Champ(QStringLiteral("ModeRepartitionReel"), &R::ModeRepartitionReel)
            .Champ(QStringLiteral("EtatRepartition"), &R::EtatRepartition)
            .Champ(QStringLiteral("Parente"), &R::Parente)
            .Champ(QStringLiteral("CoursPere"), &R::CoursPere)
            .Champ(QStringLiteral("IdentifiantCours"), &R::IdentifiantCours)
            .Champ(QStringLiteral("ModaliteDElection"), &R::ModaliteDElection)
            .Champ(QStringLiteral("AvecInterClasse"), &R::AvecInterClasse)
            .Champ(QStringLiteral("InfosCours"), &R::InfosCours)
            .Date(QStringLiteral("DerniereModif"), &R::DerniereModif)
            .Champ(QStringLiteral("Fractionnable"), &R::Fractionnable);
        reference("Matiere", &R::Matiere, "MATIERE");
        reference("Site", &R::Site, "SITE");
        reference("Ponderation", &R::Ponderation, "PONDERATION");
        reference("Alternance", &R::Alternance, "ALTERNANCE");
        reference("Modalite", &R::Modalite, "MODALITE");
        reference("Calendrier", &R::Calendrier, "CALENDRIER");
        t.Champ(QStringLiteral("AlternanceAutomatique"), &R::AlternanceAutomatique)
            .Champ(QStringLiteral("CoursFilsVolatiles"), &R::CoursFilsVolatiles);
        reference("PresidentConseil", &R::PresidentConseil, "PRESIDENTCONSEIL");
        t.Champ(QStringLiteral("StatusExportTaliSen"), &R::StatusExportTaliSen)
            .Champ(QStringLiteral("StatusExportSTSWEB"), &R::StatusExportSTSWEB)
            .Champ(QStringLiteral("CoEnseignement"), &R::CoEnseignement)
            .Champ(QStringLiteral("PersonnaliseForce"), &R::PersonnaliseForce)
            .Champ(QStringLiteral("ImpressionMonoBloc"), &R::ImpressionMonoBloc)
            .Champ(QStringLiteral("TypeImpressionSeancesProfesseurs"), &R::TypeImpressionSeancesProfesseurs);

        // Indexes 2 to 10. Bytes compare unsigned, DansDomaine and EstExtrait true first, the sort
        // values signed.
        const TCleIndex statut = t.Cle(&R::StatutCours, ComparerByte);
        const TCleIndex dansDomaine = t.Cle(&R::DansDomaine, ComparerByteInverse);
        const TCleIndex estExtrait = t.Cle(&R::EstExtrait, ComparerByteInverse);
        const TCleIndex etat = t.Cle(&R::Etat, ComparerByte);
        const TCleIndex parente = t.Cle(&R::Parente, ComparerByte);
        const TCleIndex tri1 = t.Cle(&R::ValeurTri1, ComparerInteger);
        const TCleIndex tri2 = t.Cle(&R::ValeurTri2, ComparerInteger);
        const TCleIndex pere = t.Cle(&R::CoursPere, ComparerCardinal);
        const TCleIndex matiere = t.Cle(&R::Matiere, ComparerCardinal);
        t.Index(false, {statut, dansDomaine, estExtrait, etat, parente})
            .Index(false, {matiere})
            .Index(false, {statut, dansDomaine, estExtrait, tri1, tri2, pere, parente})
            .Index(false, {t.Cle(&R::NumeroImportGEP, ComparerCardinal)})
            .Index(false, {statut, parente, pere})
            .Index(false,
                   {statut, parente, dansDomaine, estExtrait, etat, t.Cle(&R::RaisonEchec, ComparerByte)})
            .Index(false, {statut, tri1, tri2, pere, parente})
            .Index(false, {t.Cle(&R::IdentifiantCours, ComparerCardinal)})
            .Index(false, {t.Cle(&R::PresidentConseil, ComparerCardinal), matiere});

        t.FormatCourant(TailleArticleFichierCours)
            .Champ(&R::Ident, 0)
            .Champ(&R::StatutCours, 4)
            .Champ(&R::ChoixSemaine, 5)
            .Champ(&R::DomaineCours, 6)
            .Champ(&R::DomainePotentiel, 14)
            .Champ(&R::Place, 22)
            .Champ(&R::Duree, 26)
            .Champ(&R::LibelleCours, 30)
            .Champ(&R::Etat, 34)
            .Champ(&R::Periode, 35)
            .Champ(&R::RaisonEchec, 36)
            .Champ(&R::ModeRepartition, 37)
            .Champ(&R::ModeRepartitionReel, 38)
            .Champ(&R::Parente, 39)
            .Champ(&R::IdentifiantCours, 40)
            .Champ(&R::ModaliteDElection, 44)
            .Champ(&R::AvecInterClasse, 45)
            .Champ(&R::InfosCours, 46)
            .Champ(&R::DerniereModif, 48)
            .Champ(&R::Fractionnable, 56)
            .Champ(&R::Matiere, 57)
            .Champ(&R::Site, 61)
            .Champ(&R::Ponderation, 65)
            .Champ(&R::Alternance, 69)
            .Champ(&R::Modalite, 73)
            .Champ(&R::Calendrier, 77)
            .Champ(&R::CoursFilsVolatiles, 81)
            .Champ(&R::PresidentConseil, 82)
            .Champ(&R::StatusExportTaliSen, 86)
            .Champ(&R::CoEnseignement, 88)
            .Champ(&R::PersonnaliseForce, 89)
            .Champ(&R::ImpressionMonoBloc, 90)
            .Champ(&R::TypeImpressionSeancesProfesseurs, 91)
            .RegleLecture(RegleLectureCours)
            .RegleEcriture(RegleEcritureCours);
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetCours::TNetCours(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionCours()), inscription_(HandlesCours, this, slot) {}

TNetCours::~TNetCours() = default;

std::unique_ptr<TNetCours> TNetCours::CreerTableCours(INetBaseTables& base, const TypeVersion& version,
                                                      int slot) {
    return PreparerTable(std::make_unique<TNetCours>(base, slot), version);
}

void TNetCours::InitialiserArticleCours(TArticleCours& a) {
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    const auto& parDefaut = ServicesTablesRessources().NumeroParDefaut;
    if (!parDefaut) return;
    INetBaseTables& base = Base();
    a.LibelleCours = parDefaut(base, QStringLiteral("LIBELLECOURS"));
    a.Matiere = parDefaut(base, QStringLiteral("MATIERE"));
    a.Ponderation = parDefaut(base, QStringLiteral("PONDERATION"));
    a.Alternance = parDefaut(base, QStringLiteral("ALTERNANCE"));
    a.Modalite = parDefaut(base, QStringLiteral("MODALITE"));
    a.PresidentConseil = parDefaut(base, QStringLiteral("PRESIDENTCONSEIL"));
}

bool TNetCours::ReferencesCoursInvalides() {
    if (Handle() == nullptr) return false;
    const TArticleCours a = Courant();
    INetBaseTables& base = Base();
    const auto invalide = [&](const char* table, std::uint32_t numero, bool facultatif) {
        if (facultatif && numero == 0) return false;
        if (TableAbsente(*this, table)) return false;
        return !ArticleVivant(base, QString::fromLatin1(table), numero);
    };
    return invalide("LIBELLECOURS", a.LibelleCours, true) || invalide("MATIERE", a.Matiere, false) ||
           invalide("SITE", a.Site, true) || invalide("PONDERATION", a.Ponderation, false) ||
           invalide("ALTERNANCE", a.Alternance, false) || invalide("MODALITE", a.Modalite, false) ||
           invalide("CALENDRIER", a.Calendrier, true) ||
           invalide("PRESIDENTCONSEIL", a.PresidentConseil, true) ||
           (a.CoursPere != 0 && !Handle()->XiExiste(a.CoursPere));
}

bool TNetCours::CoursExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

std::uint32_t TNetCours::IdentDeCours(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetCours::NumeroDeCoursParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

std::uint32_t TNetCours::PereSelonRelations(std::uint32_t numero) {
    const TPereDeCoursFils& pere = PereDeCoursFils();
    return pere ? pere(Base(), numero) : numero;
}

IResultat TNetCours::FaireApresChargementArticle(const unsigned char* fichier, std::uint32_t numero,
                                                 unsigned char* memoire) {
    TArticleCours a{};
    if (LireArticle(numero, a)) {
        std::uint32_t pere = a.CoursPere;
        if (a.Parente != TypeParenteCours::CoursFils) {
            pere = numero;
        } else if (const std::uint32_t p = PereSelonRelations(numero); p != numero) {
            pere = p;
        }
        if (pere != a.CoursPere) {
            a.CoursPere = pere;
            Handle()->XiModifierNumero(numero, &a);
        }
        compteurIdentifiantCours_ = std::max(compteurIdentifiantCours_, a.IdentifiantCours);
    }
    return TNetTableEntite::FaireApresChargementArticle(fichier, numero, memoire);
}

void TNetCours::ApresModificationArticle(EGenreModification genre, std::uint32_t numero) {
    TArticleCours a{};
    if (genre != EGenreModification::Suppression && Handle() != nullptr && LireArticle(numero, a)) {
        compteurIdentifiantCours_ = std::max(compteurIdentifiantCours_, a.IdentifiantCours);
        if (a.Parente == TypeParenteCours::CoursFils || a.CoursPere == 0) {
            const std::uint32_t pere =
                a.Parente == TypeParenteCours::CoursFils ? PereSelonRelations(numero) : numero;
            if (pere != a.CoursPere) {
                a.CoursPere = pere;
                // Memory only: the stored record and the change already announced are unaffected.
                Handle()->XiModifierNumero(numero, &a);
            }
        }
    }
    TNetTableEntite::ApresModificationArticle(genre, numero);
}

// ---- Current base slot ----

bool CoursExiste(std::uint32_t numero) {
    const TNetCours* t = CoursBaseCourante();
    return t != nullptr && t->CoursExiste(numero);
}

std::uint32_t IdentDeCours(std::uint32_t numero) {
    const TNetCours* t = CoursBaseCourante();
    return t != nullptr ? t->IdentDeCours(numero) : 0;
}

std::uint32_t NumeroDeCoursParIdent(std::uint32_t ident) {
    const TNetCours* t = CoursBaseCourante();
    return t != nullptr ? t->NumeroDeCoursParIdent(ident) : 0;
}

std::uint32_t NumeroDeCoursParDefaut() {
    return 0;
}

bool ParcourirCours(int numIndex, const std::function<bool()>& action, const std::function<bool()>& filtre) {
    TNetCours* t = CoursBaseCourante();
    if (t == nullptr || t->Handle() == nullptr) return false;
    return t->Handle()->XiPourChaque(numIndex, action, filtre, true);
}
