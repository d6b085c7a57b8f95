#include "model/cours/WinCours.h"
#include "database/BasesOuvertes.h"
#include "model/cours/AnciensFormatsCours.h"
#include "model/cours/VerificateursCours.h"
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

// A reference the load and save rules check by hand, with its own message.
struct TReferenceCours {
    const char* Table;
    std::uint32_t TArticleCours::*Membre;
    std::uint32_t Decalage; // of the ident in the file record
    const char* Message;
    enum { SiNonNul, Toujours, SiEnseignementNormal } Exigence;
    std::uint32_t TDecalagesReferencesCours::*DecalageDisposition;
};

const TReferenceCours ReferencesCours[] = {
    {"LIBELLECOURS", &TArticleCours::LibelleCours, 30, "Libellé cours invalide", TReferenceCours::SiNonNul,
     &TDecalagesReferencesCours::LibelleCours},
    {"MATIERE", &TArticleCours::Matiere, 57, "Matière cours invalide", TReferenceCours::SiEnseignementNormal,
     &TDecalagesReferencesCours::Matiere},
    {"SITE", &TArticleCours::Site, 61, "Site cours invalide", TReferenceCours::SiNonNul,
     &TDecalagesReferencesCours::Site},
    {"PONDERATION", &TArticleCours::Ponderation, 65, "Pondération cours invalide", TReferenceCours::Toujours,
     &TDecalagesReferencesCours::Ponderation},
    {"ALTERNANCE", &TArticleCours::Alternance, 69, "Alternance cours invalide", TReferenceCours::Toujours,
     &TDecalagesReferencesCours::Alternance},
    {"MODALITE", &TArticleCours::Modalite, 73, "Modalité cours invalide", TReferenceCours::Toujours,
     &TDecalagesReferencesCours::Modalite},
    {"CALENDRIER", &TArticleCours::Calendrier, 77, "Calendrier cours invalide", TReferenceCours::SiNonNul,
     &TDecalagesReferencesCours::Calendrier},
    {"PRESIDENTCONSEIL", &TArticleCours::PresidentConseil, 82, "Président cours invalide",
     TReferenceCours::SiNonNul, &TDecalagesReferencesCours::PresidentConseil},
};

const TDecalagesReferencesCours DecalagesReferencesCoursCourants{30, 57, 61, 65, 69, 73, 77, 82};

// A table that is not part of the base cannot be asked: its references are neither resolved nor
// reported (they read 0).
bool TableAbsente(TNetXi& table, const char* nom) {
    return table.Base().TableXi(QString::fromLatin1(nom)) == nullptr;
}

void RegleLectureCours(TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int,
                       IResultat& resultat) {
    SignalerReferencesCoursNonResolues(table, fichier, *reinterpret_cast<TArticleCours*>(memoire),
                                       DecalagesReferencesCoursCourants, resultat);
}

void RegleEcritureCours(TNetXi& table, const unsigned char*, unsigned char* fichier, std::uint32_t,
                        IResultat& resultat) {
    for (const TReferenceCours& ref : ReferencesCours) {
        if (ref.Exigence == TReferenceCours::SiNonNul) continue;
        if (qFromLittleEndian<std::uint32_t>(fichier + ref.Decalage) == 0 && !TableAbsente(table, ref.Table))
            table.ErreurSerialisation(resultat, QString::fromUtf8(ref.Message));
    }
}

} // namespace

void SignalerReferencesCoursNonResolues(TNetXi& table, const unsigned char* fichier, TArticleCours& a,
                                        const TDecalagesReferencesCours& decalages, IResultat& resultat) {
    a.CoursPere = 0;
    for (const TReferenceCours& ref : ReferencesCours) {
        if (a.*ref.Membre != 0) continue;
        const std::uint32_t ident =
            qFromLittleEndian<std::uint32_t>(fichier + decalages.*ref.DecalageDisposition);
        const bool erreur = ref.Exigence == TReferenceCours::Toujours ||
                            (ref.Exigence == TReferenceCours::SiNonNul && ident != 0) ||
                            (ref.Exigence == TReferenceCours::SiEnseignementNormal &&
                             a.StatutCours == TypeStatutCours::EnseignementNormal);
        // The table is asked for only when there is something to report: most courses have no site,
        // calendar or label, and every record is read through here.
        if (erreur && !TableAbsente(table, ref.Table))
            table.ErreurDeserialisation(resultat, QString::fromUtf8(ref.Message));
    }
}

std::shared_ptr<const TDescriptionTable> DescriptionCours() {
    static const auto description = [] {
        TDeclarationTable<TArticleCours> t(QStringLiteral("COURS"), QStringLiteral("TNetCours"));
        // The rules report unresolved references with the table's own texts.
        const TOptionsReference silencieux{false, true, 0};
        const auto reference = [&](const char* nom, std::uint32_t TArticleCours::*membre, const char* table) {
            t.Reference(QString::fromLatin1(nom), membre, QString::fromLatin1(table), silencieux);
        };
        t.Champ(QStringLiteral("StatutCours"), &TArticleCours::StatutCours)
            .Champ(QStringLiteral("DansDomaine"), &TArticleCours::DansDomaine)
            .Champ(QStringLiteral("ChoixSemaine"), &TArticleCours::ChoixSemaine)
            .Champ(QStringLiteral("DomaineCours"), &TArticleCours::DomaineCours)
            .Champ(QStringLiteral("DomainePotentiel"), &TArticleCours::DomainePotentiel)
            .Champ(QStringLiteral("ValeurTri1"), &TArticleCours::ValeurTri1)
            .Champ(QStringLiteral("ValeurTri2"), &TArticleCours::ValeurTri2)
            .Champ(QStringLiteral("Place"), &TArticleCours::Place)
            .Champ(QStringLiteral("PlaceMemorisee"), &TArticleCours::PlaceMemorisee)
            .Champ(QStringLiteral("Duree"), &TArticleCours::Duree);
        reference("LibelleCours", &TArticleCours::LibelleCours, "LIBELLECOURS");
        t.Champ(QStringLiteral("EstExtrait"), &TArticleCours::EstExtrait)
            .Champ(QStringLiteral("Etat"), &TArticleCours::Etat)
            .Champ(QStringLiteral("Marque"), &TArticleCours::Marque)
            .Champ(QStringLiteral("Periode"), &TArticleCours::Periode)
            .Champ(QStringLiteral("RaisonEchec"), &TArticleCours::RaisonEchec)
            .Champ(QStringLiteral("NumeroImportGEP"), &TArticleCours::NumeroImportGEP)
            .Champ(QStringLiteral("ModeRepartition"), &TArticleCours::ModeRepartition)
            .Champ(QStringLiteral("ModeRepartitionReel"), &TArticleCours::ModeRepartitionReel)
            .Champ(QStringLiteral("EtatRepartition"), &TArticleCours::EtatRepartition)
            .Champ(QStringLiteral("Parente"), &TArticleCours::Parente)
            .Champ(QStringLiteral("CoursPere"), &TArticleCours::CoursPere)
            .Champ(QStringLiteral("IdentifiantCours"), &TArticleCours::IdentifiantCours)
            .Champ(QStringLiteral("ModaliteDElection"), &TArticleCours::ModaliteDElection)
            .Champ(QStringLiteral("AvecInterClasse"), &TArticleCours::AvecInterClasse)
            .Champ(QStringLiteral("InfosCours"), &TArticleCours::InfosCours)
            .Date(QStringLiteral("DerniereModif"), &TArticleCours::DerniereModif)
            .Champ(QStringLiteral("Fractionnable"), &TArticleCours::Fractionnable);
        reference("Matiere", &TArticleCours::Matiere, "MATIERE");
        reference("Site", &TArticleCours::Site, "SITE");
        reference("Ponderation", &TArticleCours::Ponderation, "PONDERATION");
        reference("Alternance", &TArticleCours::Alternance, "ALTERNANCE");
        reference("Modalite", &TArticleCours::Modalite, "MODALITE");
        reference("Calendrier", &TArticleCours::Calendrier, "CALENDRIER");
        t.Champ(QStringLiteral("AlternanceAutomatique"), &TArticleCours::AlternanceAutomatique)
            .Champ(QStringLiteral("CoursFilsVolatiles"), &TArticleCours::CoursFilsVolatiles);
        reference("PresidentConseil", &TArticleCours::PresidentConseil, "PRESIDENTCONSEIL");
        t.Champ(QStringLiteral("StatusExportTaliSen"), &TArticleCours::StatusExportTaliSen)
            .Champ(QStringLiteral("StatusExportSTSWEB"), &TArticleCours::StatusExportSTSWEB)
            .Champ(QStringLiteral("CoEnseignement"), &TArticleCours::CoEnseignement)
            .Champ(QStringLiteral("PersonnaliseForce"), &TArticleCours::PersonnaliseForce)
            .Champ(QStringLiteral("ImpressionMonoBloc"), &TArticleCours::ImpressionMonoBloc)
            .Champ(QStringLiteral("TypeImpressionSeancesProfesseurs"),
                   &TArticleCours::TypeImpressionSeancesProfesseurs);

        // Indexes 2 to 10. Bytes compare unsigned, DansDomaine and EstExtrait true first, the sort
        // values signed.
        const TCleIndex statut = t.Cle(&TArticleCours::StatutCours, ComparerByte);
        const TCleIndex dansDomaine = t.Cle(&TArticleCours::DansDomaine, ComparerByteInverse);
        const TCleIndex estExtrait = t.Cle(&TArticleCours::EstExtrait, ComparerByteInverse);
        const TCleIndex etat = t.Cle(&TArticleCours::Etat, ComparerByte);
        const TCleIndex parente = t.Cle(&TArticleCours::Parente, ComparerByte);
        const TCleIndex tri1 = t.Cle(&TArticleCours::ValeurTri1, ComparerInteger);
        const TCleIndex tri2 = t.Cle(&TArticleCours::ValeurTri2, ComparerInteger);
        const TCleIndex pere = t.Cle(&TArticleCours::CoursPere, ComparerCardinal);
        const TCleIndex matiere = t.Cle(&TArticleCours::Matiere, ComparerCardinal);
        t.Index(false, {statut, dansDomaine, estExtrait, etat, parente})
            .Index(false, {matiere})
            .Index(false, {statut, dansDomaine, estExtrait, tri1, tri2, pere, parente})
            .Index(false, {t.Cle(&TArticleCours::NumeroImportGEP, ComparerCardinal)})
            .Index(false, {statut, parente, pere})
            .Index(false, {statut, parente, dansDomaine, estExtrait, etat,
                           t.Cle(&TArticleCours::RaisonEchec, ComparerByte)})
            .Index(false, {statut, tri1, tri2, pere, parente})
            .Index(false, {t.Cle(&TArticleCours::IdentifiantCours, ComparerCardinal)})
            .Index(false, {t.Cle(&TArticleCours::PresidentConseil, ComparerCardinal), matiere});

        t.FormatCourant(TailleArticleFichierCours)
            .Champ(&TArticleCours::Ident, 0)
            .Champ(&TArticleCours::StatutCours, 4)
            .Champ(&TArticleCours::ChoixSemaine, 5)
            .Champ(&TArticleCours::DomaineCours, 6)
            .Champ(&TArticleCours::DomainePotentiel, 14)
            .Champ(&TArticleCours::Place, 22)
            .Champ(&TArticleCours::Duree, 26)
            .Champ(&TArticleCours::LibelleCours, 30)
            .Champ(&TArticleCours::Etat, 34)
            .Champ(&TArticleCours::Periode, 35)
            .Champ(&TArticleCours::RaisonEchec, 36)
            .Champ(&TArticleCours::ModeRepartition, 37)
            .Champ(&TArticleCours::ModeRepartitionReel, 38)
            .Champ(&TArticleCours::Parente, 39)
            .Champ(&TArticleCours::IdentifiantCours, 40)
            .Champ(&TArticleCours::ModaliteDElection, 44)
            .Champ(&TArticleCours::AvecInterClasse, 45)
            .Champ(&TArticleCours::InfosCours, 46)
            .Champ(&TArticleCours::DerniereModif, 48)
            .Champ(&TArticleCours::Fractionnable, 56)
            .Champ(&TArticleCours::Matiere, 57)
            .Champ(&TArticleCours::Site, 61)
            .Champ(&TArticleCours::Ponderation, 65)
            .Champ(&TArticleCours::Alternance, 69)
            .Champ(&TArticleCours::Modalite, 73)
            .Champ(&TArticleCours::Calendrier, 77)
            .Champ(&TArticleCours::CoursFilsVolatiles, 81)
            .Champ(&TArticleCours::PresidentConseil, 82)
            .Champ(&TArticleCours::StatusExportTaliSen, 86)
            // Byte 87 was left at 0 by earlier writers, so the export status was lost at every save;
            // it is stored there now, and a file written before reads "exported when eligible".
            .Champ(&TArticleCours::StatusExportSTSWEB, 87)
            .Champ(&TArticleCours::CoEnseignement, 88)
            .Champ(&TArticleCours::PersonnaliseForce, 89)
            .Champ(&TArticleCours::ImpressionMonoBloc, 90)
            .Champ(&TArticleCours::TypeImpressionSeancesProfesseurs, 91)
            .RegleLecture(RegleLectureCours)
            .RegleEcriture(RegleEcritureCours);
        DeclarerAnciensFormatsCours(t);
        DeclarerVerificateursCours(t);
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

void TNetCours::CreerXi() {
    compteurIdentifiantCours_ = 0;
    TNetTableEntite::CreerXi();
}

IResultat TNetCours::VerifierDonnee(TOptionsVerification* options) {
    const TPorteeVerificateursCours portee(Base());
    return TNetTableEntite::VerifierDonnee(options);
}

std::uint32_t TNetCours::PereSelonRelations(std::uint32_t numero) {
    const TPereDeCoursFils& pere = PereDeCoursFils();
    return pere ? pere(Base(), numero) : numero;
}

void TNetCours::PreparerArticleCharge(unsigned char* memoire, std::uint32_t numero) {
    // CoursPere as the load rule below computes it, so that it has nothing to write back (the
    // parent/child relation is asked for the number the record is about to take).
    TArticleCours& a = *reinterpret_cast<TArticleCours*>(memoire);
    if (a.Parente != TypeParenteCours::CoursFils)
        a.CoursPere = numero;
    else if (const std::uint32_t p = PereSelonRelations(numero); p != numero)
        a.CoursPere = p;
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
