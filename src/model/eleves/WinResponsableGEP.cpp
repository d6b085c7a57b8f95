#include "model/eleves/WinResponsableGEP.h"

#include "core/Comparaisons.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "database/NumerosDePlage.h"
#include "database/Verificateurs.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/OrdresZEF_ResponsableGEP.h"
#include "model/eleves/WinCivilite.h"

#include <QtCore/QtEndian>
#include <cstring>

THandlesTable<TNetResponsableGEP> HandlesResponsableGEP{};

TNetResponsableGEP* ResponsablesGEPBaseCourante() {
    return TableDeSlot(HandlesResponsableGEP, NumeroBaseCourante());
}

TNetResponsableGEP* TableResponsableGEP(INetBaseTables& base) {
    return dynamic_cast<TNetResponsableGEP*>(base.TableXi(QStringLiteral("RESPONSABLEGEP")));
}

namespace {

bool Prete(const TNetResponsableGEP* t) {
    return t != nullptr && t->Handle() != nullptr;
}

const QString TexteCiviliteInexistante = QStringLiteral("Civilite inexistante");

// The civility is required: a file record without one (ident 0) is reported. Layouts that lack IdPrv
// give it -1.
TRegleLecture RegleLecture(std::uint32_t decalageCivilite, bool sansIdPrv) {
    return [decalageCivilite, sansIdPrv](TNetXi& table, const unsigned char* fichier, unsigned char* memoire,
                                         int, IResultat& resultat) {
        if (qFromLittleEndian<std::uint32_t>(fichier + decalageCivilite) == 0)
            table.ErreurDeserialisation(resultat, TexteCiviliteInexistante);
        if (sansIdPrv) reinterpret_cast<TArticleResponsableGEP*>(memoire)->IdPrv = -1;
    };
}

// The part the 368-, 384- and 388-byte records share.
TDeclarationFormat<TArticleResponsableGEP> Corps368(TDeclarationFormat<TArticleResponsableGEP> f) {
    f.Champ(&TArticleResponsableGEP::Ident, 0)
        .ChaineAnsi(&TArticleResponsableGEP::Nom, 4, 20)
        .ChaineAnsi(&TArticleResponsableGEP::Prenoms, 25, 25)
        .ChaineAnsi(&TArticleResponsableGEP::Adresse1, 51, 32)
        .ChaineAnsi(&TArticleResponsableGEP::Adresse2, 84, 32)
        .ChaineAnsi(&TArticleResponsableGEP::Adresse3, 117, 32)
        .ChaineAnsi(&TArticleResponsableGEP::Adresse4, 150, 32)
        .ChaineAnsi(&TArticleResponsableGEP::CodePostal, 183, 5)
        .ChaineAnsi(&TArticleResponsableGEP::Ville, 189, 50);
    return f;
}

// The 388-byte record, with or without IdPrv (384 bytes).
TDeclarationFormat<TArticleResponsableGEP> Corps384(TDeclarationFormat<TArticleResponsableGEP> f) {
    Corps368(f)
        .ChaineAnsi(&TArticleResponsableGEP::Departement, 240, 3)
        .Champ(&TArticleResponsableGEP::Pays, 244)
        .ChaineAnsi(&TArticleResponsableGEP::EMail, 248, 50)
        .ChaineAnsi(&TArticleResponsableGEP::Telephone, 299, 20)
        .ChaineAnsi(&TArticleResponsableGEP::TelephonePortable, 320, 20)
        .ChaineAnsi(&TArticleResponsableGEP::AutreTelephone, 341, 20)
        .Champ(&TArticleResponsableGEP::Civilite, 364)
        .Champ(&TArticleResponsableGEP::AvecSMS, 368)
        .Champ(&TArticleResponsableGEP::Situation, 372)
        .Champ(&TArticleResponsableGEP::Profession, 376)
        .Champ(&TArticleResponsableGEP::AdressePrivee, 380);
    return f;
}

// The records of versions below 13: two address lines of 25 characters, no country.
TDeclarationFormat<TArticleResponsableGEP> Corps260(TDeclarationFormat<TArticleResponsableGEP> f) {
    f.Champ(&TArticleResponsableGEP::Ident, 0)
        .ChaineAnsi(&TArticleResponsableGEP::Nom, 4, 20)
        .ChaineAnsi(&TArticleResponsableGEP::Prenoms, 25, 25)
        .ChaineAnsi(&TArticleResponsableGEP::Adresse1, 51, 25)
        .ChaineAnsi(&TArticleResponsableGEP::Adresse2, 77, 25)
        .ChaineAnsi(&TArticleResponsableGEP::CodePostal, 103, 5)
        .ChaineAnsi(&TArticleResponsableGEP::Ville, 109, 50)
        .ChaineAnsi(&TArticleResponsableGEP::EMail, 160, 50)
        .ChaineAnsi(&TArticleResponsableGEP::Telephone, 211, 20)
        .ChaineAnsi(&TArticleResponsableGEP::TelephonePortable, 232, 20);
    return f;
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionResponsableGEP() {
    static const auto description = [] {
        TDeclarationTable<TArticleResponsableGEP> t(QStringLiteral("RESPONSABLEGEP"),
                                                    QStringLiteral("TNetResponsableGEP"));
        t.Champ(QStringLiteral("Nom"), &TArticleResponsableGEP::Nom)
            .Champ(QStringLiteral("Prenoms"), &TArticleResponsableGEP::Prenoms)
            .Champ(QStringLiteral("Adresse1"), &TArticleResponsableGEP::Adresse1)
            .Champ(QStringLiteral("Adresse2"), &TArticleResponsableGEP::Adresse2)
            .Champ(QStringLiteral("Adresse3"), &TArticleResponsableGEP::Adresse3)
            .Champ(QStringLiteral("Adresse4"), &TArticleResponsableGEP::Adresse4)
            .Champ(QStringLiteral("CodePostal"), &TArticleResponsableGEP::CodePostal)
            .Champ(QStringLiteral("Ville"), &TArticleResponsableGEP::Ville)
            .Champ(QStringLiteral("Departement"), &TArticleResponsableGEP::Departement)
            .Reference(QStringLiteral("Pays"), &TArticleResponsableGEP::Pays, QStringLiteral("PAYS"))
            .Champ(QStringLiteral("EMail"), &TArticleResponsableGEP::EMail)
            .Champ(QStringLiteral("Telephone"), &TArticleResponsableGEP::Telephone)
            .Champ(QStringLiteral("TelephonePortable"), &TArticleResponsableGEP::TelephonePortable)
            .Champ(QStringLiteral("AutreTelephone"), &TArticleResponsableGEP::AutreTelephone)
            // Required in the file (see RegleLecture), yet the civility order accepts 0.
            .Reference(QStringLiteral("Civilite"), &TArticleResponsableGEP::Civilite,
                       QStringLiteral("CIVILITE"))
            .Champ(QStringLiteral("AvecSMS"), &TArticleResponsableGEP::AvecSMS)
            .Reference(QStringLiteral("Situation"), &TArticleResponsableGEP::Situation,
                       QStringLiteral("SITUATION"))
            .Reference(QStringLiteral("Profession"), &TArticleResponsableGEP::Profession,
                       QStringLiteral("PROFESSION"))
            .Champ(QStringLiteral("AdressePrivee"), &TArticleResponsableGEP::AdressePrivee)
            .Champ(QStringLiteral("IdPrv"), &TArticleResponsableGEP::IdPrv);
        const auto civilite = t.Cle(&TArticleResponsableGEP::Civilite);
        // Index 2: the key of a person, letter case ignored.
        t.Index(
            true,
            {t.Cle(&TArticleResponsableGEP::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte<20>)),
             t.Cle(&TArticleResponsableGEP::Prenoms, ComparerChainesCourtes, sizeof(TypeChaineCourte<25>)),
             t.Cle(&TArticleResponsableGEP::Adresse1, ComparerChainesCourtes, sizeof(TypeChaineCourte<32>)),
             civilite});
        t.Index(false, {civilite});
        t.FormatCourantCompact()
            .RegleLecture(RegleLecture(716, false))
            .RegleEcriture([](TNetXi& table, const unsigned char* memoire, unsigned char*, std::uint32_t,
                              IResultat& resultat) {
                if (reinterpret_cast<const TArticleResponsableGEP*>(memoire)->Civilite == 0)
                    table.ErreurSerialisation(resultat, TexteCiviliteInexistante);
            });
        Corps260(t.FormatAncien(QStringLiteral("TNetResponsableGEPAvant1200"),
                                VersionInferieureA(12, 0, 0, 0, 1), 260))
            .Champ(&TArticleResponsableGEP::Civilite, 256)
            .RegleLecture(RegleLecture(256, true));
        Corps260(t.FormatAncien(QStringLiteral("TNetResponsableGEPAvant1202"),
                                VersionInferieureA(12, 0, 2, 0, 4), 280))
            .ChaineAnsi(&TArticleResponsableGEP::AutreTelephone, 253, 20)
            .Champ(&TArticleResponsableGEP::Civilite, 276)
            .RegleLecture(RegleLecture(276, true));
        Corps260(t.FormatAncien(QStringLiteral("TNetResponsableGEPAvant1300"),
                                VersionInferieureA(13, 0, 0, 0, 1), 284))
            .ChaineAnsi(&TArticleResponsableGEP::AutreTelephone, 253, 20)
            .Champ(&TArticleResponsableGEP::Civilite, 276)
            .Champ(&TArticleResponsableGEP::AvecSMS, 280)
            .RegleLecture(RegleLecture(276, true));
        Corps368(t.FormatAncien(QStringLiteral("TNetResponsableGEPAvant1400"),
                                VersionInferieureA(14, 0, 0, 0, 1), 368))
            .Champ(&TArticleResponsableGEP::Pays, 240)
            .ChaineAnsi(&TArticleResponsableGEP::EMail, 244, 50)
            .ChaineAnsi(&TArticleResponsableGEP::Telephone, 295, 20)
            .ChaineAnsi(&TArticleResponsableGEP::TelephonePortable, 316, 20)
            .ChaineAnsi(&TArticleResponsableGEP::AutreTelephone, 337, 20)
            .Champ(&TArticleResponsableGEP::Civilite, 360)
            .Champ(&TArticleResponsableGEP::AvecSMS, 364)
            .RegleLecture(RegleLecture(360, true));
        Corps384(t.FormatAncien(QStringLiteral("TNetResponsableGEPAvant1402"),
                                VersionInferieureA(14, 0, 2, 0, 4), 384))
            .RegleLecture(RegleLecture(364, true));
        Corps384(t.FormatAncien(QStringLiteral("TNetResponsableGEPAvant1500"),
                                VersionInferieureA(14, 0, 99, 0, 4), 388))
            .Champ(&TArticleResponsableGEP::IdPrv, 384)
            .RegleLecture(RegleLecture(364, false));
        t.Verificateur<TVerificateurCiviliteDeResponsableGEP>()
            .Verificateur<TVerificateurPaysDeResponsableGEP>()
            .Verificateur<TVerificateurSituationDeResponsableGEP>()
            .Verificateur<TVerificateurProfessionDeResponsableGEP>()
            .Verificateur<TVerificateurClesUniquesDeResponsableGEPSansTrim>();
        return t.Construire();
    }();
    return description;
}

TNetResponsableGEP::TNetResponsableGEP(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionResponsableGEP()), inscription_(HandlesResponsableGEP, this, slot) {}

TNetResponsableGEP::~TNetResponsableGEP() = default;

std::unique_ptr<TNetResponsableGEP> TNetResponsableGEP::CreerTable(INetBaseTables& base,
                                                                   const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetResponsableGEP>(base, slot), version);
}

std::uint32_t TNetResponsableGEP::NumeroCiviliteParDefautResponsableGEP() {
    TNetCivilite* civilites = TableCivilite(Base());
    return civilites != nullptr && civilites->Handle() != nullptr ? civilites->NumeroCiviliteVide() : 0;
}

void TNetResponsableGEP::InitialiserArticleResponsableGEP(TArticleResponsableGEP& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    article.Civilite = NumeroCiviliteParDefautResponsableGEP();
    article.IdPrv = -1;
}

bool TNetResponsableGEP::ResponsableGEPExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

bool TNetResponsableGEP::ChercherResponsableGEPParIdent(std::uint32_t ident) {
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetResponsableGEP::ChercherResponsableGEP(const TypeChaineCourte<20>& nom,
                                                const TypeChaineCourte<25>& prenoms,
                                                const TypeChaineCourte<32>& adresse1,
                                                std::uint32_t civilite) {
    Courant().Nom = nom;
    Courant().Prenoms = prenoms;
    Courant().Adresse1 = adresse1;
    Courant().Civilite = civilite;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetResponsableGEP::IdentDeResponsableGEP(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetResponsableGEP::NumeroDeResponsableGEPParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

QString TNetResponsableGEP::AvecSMSResponsableGEPCourant() {
    return Courant().AvecSMS ? QStringLiteral("OUI") : QStringLiteral("NON");
}

bool TNetResponsableGEP::PourChaqueResponsableGEP(int numIndex, const TAction& action) {
    return Handle() != nullptr && Handle()->XiPourChaque(numIndex, action, {}, true);
}

bool TNetResponsableGEP::PourChaqueResponsableGEPDeCivilite(std::uint32_t civilite, const TAction& action) {
    return Handle() != nullptr &&
           Handle()->XiPourChaque(
               3, action, [this, civilite] { return Courant().Civilite == civilite; }, true);
}

bool TNetResponsableGEP::PourChaqueResponsableGEPDeSituation(std::uint32_t situation, const TAction& action) {
    return Handle() != nullptr &&
           Handle()->XiPourChaque(
               2, action, [this, situation] { return Courant().Situation == situation; }, true);
}

bool TNetResponsableGEP::PourChaqueResponsableGEPDeProfession(std::uint32_t profession,
                                                              const TAction& action) {
    return Handle() != nullptr &&
           Handle()->XiPourChaque(
               2, action, [this, profession] { return Courant().Profession == profession; }, true);
}

bool TNetResponsableGEP::PourChaqueResponsableGEPDeSituationCourante(const TAction& action) {
    const std::uint32_t situation = NumeroCourantDeTable(Base(), QStringLiteral("SITUATION"));
    return situation != 0 && PourChaqueResponsableGEPDeSituation(situation, action);
}

bool TNetResponsableGEP::PourChaqueResponsableGEPDeProfessionCourante(const TAction& action) {
    const std::uint32_t profession = NumeroCourantDeTable(Base(), QStringLiteral("PROFESSION"));
    return profession != 0 && PourChaqueResponsableGEPDeProfession(profession, action);
}

namespace {

int Remplir(TNetResponsableGEP& t, std::vector<std::uint32_t>& tableau,
            const std::function<bool(const TNetResponsableGEP::TAction&)>& parcours) {
    tableau.clear();
    parcours([&] {
        tableau.push_back(t.Handle()->XiNumeroCourant());
        return false;
    });
    return int(tableau.size());
}

} // namespace

int TNetResponsableGEP::ListerResponsablesGEPDeCivilite(std::vector<std::uint32_t>& tableau,
                                                        std::uint32_t civilite) {
    return Remplir(*this, tableau,
                   [&](const TAction& a) { return PourChaqueResponsableGEPDeCivilite(civilite, a); });
}

int TNetResponsableGEP::ListerResponsablesGEPDeSituation(std::vector<std::uint32_t>& tableau,
                                                         std::uint32_t situation) {
    return Remplir(*this, tableau,
                   [&](const TAction& a) { return PourChaqueResponsableGEPDeSituation(situation, a); });
}

int TNetResponsableGEP::ListerResponsablesGEPDeProfession(std::vector<std::uint32_t>& tableau,
                                                          std::uint32_t profession) {
    return Remplir(*this, tableau,
                   [&](const TAction& a) { return PourChaqueResponsableGEPDeProfession(profession, a); });
}

bool TNetResponsableGEP::VerifierClesUniquesResponsablesGEP(TOptionsVerification& options) {
    TVerificateurClesUniquesDeResponsableGEPSansTrim verificateur;
    verificateur.AffecterTable(this);
    const IResultat r = VerifierAvec(&options, verificateur);
    return !r;
}

QString TNetResponsableGEP::DumpResponsableGEPCourant(TChampsDumpResponsableGEP champs,
                                                      const QString& suffixe, int indentation, bool detail,
                                                      bool avecIdents) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("ResponsableGEP"), indentation);
    const TArticleResponsableGEP a = Courant();
    const auto champ = [&](int i) { return (champs & (1u << i)) != 0; };
    const auto reference = [&](const char* table, std::uint32_t numero) -> std::uint32_t {
        if (!avecIdents || numero == 0) return numero;
        TNetXi* t = Base().TableXi(QString::fromLatin1(table));
        std::uint32_t ident = 0;
        return t != nullptr && t->IdentDeNumero(numero, ident) ? ident : 0;
    };
    const auto texte = [&](int i, const char* nom, const QString& valeur) {
        if (champ(i)) s += QStringLiteral(" %1 = '%2';").arg(QString::fromLatin1(nom), valeur);
    };
    if ((champs & 0x7FFFFu) != 0) {
        s += QStringLiteral(" :");
        if (champ(0)) s += QStringLiteral(" N°%1;").arg(Handle()->XiNumeroCourant());
        if (champ(1)) s += QStringLiteral(" Ident = %1;").arg(a.Ident);
        texte(2, "Nom", a.Nom.VersChaine());
        texte(3, "Prenoms", a.Prenoms.VersChaine());
        texte(4, "Adresse1", a.Adresse1.VersChaine());
        texte(5, "Adresse2", a.Adresse2.VersChaine());
        texte(6, "Adresse3", a.Adresse3.VersChaine());
        texte(7, "Adresse4", a.Adresse4.VersChaine());
        texte(8, "CodePostal", a.CodePostal.VersChaine());
        texte(9, "Ville", a.Ville.VersChaine());
        texte(10, "EMail", a.EMail.VersChaine());
        texte(11, "Telephone", a.Telephone.VersChaine());
        texte(12, "TelephonePortable", a.TelephonePortable.VersChaine());
        texte(13, "AutreTelephone", a.AutreTelephone.VersChaine());
        if (champ(14)) s += QStringLiteral(" Civilite = %1;").arg(reference("CIVILITE", a.Civilite));
        if (champ(15)) s += QStringLiteral(" Situation = %1;").arg(reference("SITUATION", a.Situation));
        if (champ(16)) s += QStringLiteral(" Profession = %1;").arg(reference("PROFESSION", a.Profession));
        if (champ(17)) s += QStringLiteral(" Pays = %1;").arg(reference("PAYS", a.Pays));
        texte(18, "AvecSMS", AvecSMSResponsableGEPCourant());
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    if (detail && champ(14)) {
        TNetCivilite* civilites = TableCivilite(Base());
        if (civilites != nullptr && civilites->Handle() != nullptr)
            s += QStringLiteral("\r\n") + civilites->DumpDeCivilite(a.Civilite, 0, {}, indentation + 2);
    }
    return s;
}

QString TNetResponsableGEP::DumpResponsableGEP(std::uint32_t numero, TChampsDumpResponsableGEP champs,
                                               const QString& suffixe, int indentation, bool detail,
                                               bool avecIdents) {
    return DumpArticleDeNumero(
        *Handle(), numero, QStringLiteral("ResponsableGEP"), suffixe, indentation,
        [&] { return DumpResponsableGEPCourant(champs, suffixe, indentation, detail, avecIdents); });
}

IResultat TNetResponsableGEP::SupprimerResponsableGEPCourantAvecTrace() {
    const QString dump = DumpResponsableGEPCourant(1, {}, 0, false, false);
    return RapportSuppressionInvalide(
        dump, [&] { return OrdresResponsableGEP(*this).Supprimer(ModeFaire)->Executer(); });
}

bool TResponsableGEP::ExisteAvecCles(TNetResponsableGEP& table, const TypeChaineCourte<20>& nom,
                                     const TypeChaineCourte<25>& prenoms, std::uint32_t civilite,
                                     const TypeChaineCourte<32>& adresse1) {
    if (table.Handle() == nullptr) return false;
    TArticleResponsableGEP cle{};
    cle.Nom = nom;
    cle.Prenoms = prenoms;
    cle.Adresse1 = adresse1;
    cle.Civilite = civilite;
    TParcoursXi p;
    table.Handle()->XiParcoursDebutCle(p, 2, &cle);
    const void* adresse = nullptr;
    if (!table.Handle()->XiParcoursSuivantAdresse(p, adresse)) return false;
    const TArticleResponsableGEP& a = *static_cast<const TArticleResponsableGEP*>(adresse);
    const auto memes = [](const QString& x, const QString& y) { return x.toUpper() == y.toUpper(); };
    return memes(a.Nom.VersChaine(), nom.VersChaine()) &&
           memes(a.Prenoms.VersChaine(), prenoms.VersChaine()) &&
           memes(a.Adresse1.VersChaine(), adresse1.VersChaine()) && a.Civilite == civilite;
}

// ---- Lookups of the current base slot ----

bool ResponsableGEPExiste(std::uint32_t Numero) {
    const TNetResponsableGEP* t = ResponsablesGEPBaseCourante();
    return Prete(t) && t->ResponsableGEPExiste(Numero);
}

std::uint32_t IdentDeResponsableGEP(std::uint32_t Numero) {
    const TNetResponsableGEP* t = ResponsablesGEPBaseCourante();
    return Prete(t) ? t->IdentDeResponsableGEP(Numero) : 0;
}

std::uint32_t NumeroDeResponsableGEPParIdent(std::uint32_t Ident) {
    const TNetResponsableGEP* t = ResponsablesGEPBaseCourante();
    return Prete(t) ? t->NumeroDeResponsableGEPParIdent(Ident) : 0;
}

// ---- Verifiers ----

namespace {

QString DumpNumero(TNetResponsableGEP& t) {
    return t.DumpResponsableGEPCourant(1, {}, 0, false, false);
}

struct TRegleReference {
    std::uint32_t TArticleResponsableGEP::*Champ;
    const char* Table;
    const char* Nom; // in the messages
    bool ZeroAdmis;
};

const TRegleReference& RegleDe(int champ) {
    static const TRegleReference regles[] = {
        {&TArticleResponsableGEP::Civilite, "CIVILITE", "NumeroCivilite", false},
        {&TArticleResponsableGEP::Pays, "PAYS", "NumeroPays", true},
        {&TArticleResponsableGEP::Situation, "SITUATION", "NumeroSituation", true},
        {&TArticleResponsableGEP::Profession, "PROFESSION", "NumeroProfession", true},
    };
    return regles[champ - 1];
}

// The first repair runs the order on the current record; a later one deletes it.
IResultat Reparer(TNetResponsableGEP& t, TOptionsVerificationArticle& options,
                  const std::function<IResultat()>& reparation, const QString& texte) {
    if (options.NombreCorrections != 1) {
        options.Arret = true;
        return t.SupprimerResponsableGEPCourantAvecTrace();
    }
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString dump = DumpNumero(t);
    const IResultat r = reparation();
    t.Handle()->XiLire(numero);
    if (EstEchec(r)) {
        // A refused repair is reported as such, never as a correction.
        options.Continuer = false;
        auto e = std::make_shared<TErreur>(QStringLiteral("Correction impossible : ") + texte + dump);
        e->AjouterResultat(r);
        return e;
    }
    return std::make_shared<TErreur>(texte + dump);
}

// Leading and trailing blanks and control characters removed, stored back into a field of size N.
template <int N> TypeChaineCourte<N> Rogne(const TypeChaineCourte<N>& s) {
    return TypeChaineCourte<N>(SansBlancsExterieurs(s.VersChaine()));
}

template <int N> TypeChaineCourte<N> Suffixee(const TypeChaineCourte<N>& s, int i) {
    return TypeChaineCourte<N>(SansBlancsExterieurs(s.VersChaine()) + QStringLiteral("_%1").arg(i));
}

} // namespace

IResultat TVerificateurReferenceResponsableGEP::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetResponsableGEP&>(*Table());
    const TRegleReference& regle = RegleDe(champ_);
    const std::uint32_t n = t.Courant().*regle.Champ;
    if ((n == 0 && regle.ZeroAdmis) || ArticleVivant(t.Base(), QString::fromLatin1(regle.Table), n))
        return {};
    return std::make_shared<TErreur>(QString::fromLatin1(regle.Nom) +
                                     QStringLiteral(" incorrect pour le ResponsableGEP ") + DumpNumero(t));
}

IResultat TVerificateurReferenceResponsableGEP::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetResponsableGEP&>(*Table());
    const TRegleReference& regle = RegleDe(champ_);
    return Reparer(
        t, options,
        [&t, &regle] {
            const std::uint32_t defaut = regle.ZeroAdmis ? 0 : t.NumeroCiviliteParDefautResponsableGEP();
            return OrdresResponsableGEP(t).Modifier(regle.Champ, defaut, ModeFaire)->Executer();
        },
        QStringLiteral("Correction ") + QString::fromLatin1(regle.Nom) +
            QStringLiteral(" pour le ResponsableGEP "));
}

IResultat TVerificateurClesUniquesDeResponsableGEPSansTrim::VerifierArticle(TOptionsVerificationArticle&) {
    auto& t = static_cast<TNetResponsableGEP&>(*Table());
    const TArticleResponsableGEP a = t.Courant();
    if (Rogne(a.Nom) == a.Nom && Rogne(a.Prenoms) == a.Prenoms && Rogne(a.Adresse1) == a.Adresse1) return {};
    const bool existe =
        TResponsableGEP::ExisteAvecCles(t, Rogne(a.Nom), Rogne(a.Prenoms), a.Civilite, Rogne(a.Adresse1));
    return std::make_shared<TErreur>(
        (existe ? QStringLiteral("Le responsable GEP courant existe déjà sans espaces")
                : QStringLiteral("Un des cles uniques du responsable GEP courant contient des espaces ")) +
        DumpNumero(t));
}

IResultat
TVerificateurClesUniquesDeResponsableGEPSansTrim::CorrigerArticle(TOptionsVerificationArticle& options) {
    auto& t = static_cast<TNetResponsableGEP&>(*Table());
    TArticleResponsableGEP copie = t.Courant();
    const TArticleResponsableGEP origine = copie;
    copie.Nom = Rogne(origine.Nom);
    copie.Prenoms = Rogne(origine.Prenoms);
    copie.Adresse1 = Rogne(origine.Adresse1);
    for (int i = 1; i < 99 && TResponsableGEP::ExisteAvecCles(t, copie.Nom, copie.Prenoms, copie.Civilite,
                                                              copie.Adresse1);
         ++i) {
        copie.Nom = Suffixee(origine.Nom, i);
        copie.Prenoms = Suffixee(origine.Prenoms, i);
        copie.Adresse1 = Suffixee(origine.Adresse1, i);
    }
    return Reparer(
        t, options,
        [&t, &copie] {
            TOrdreModifierResponsableGEPSurModele ordre(t, copie, ModeFaire);
            return ordre.Executer();
        },
        QStringLiteral("Fait un trim sur cles uniques pour "));
}

// ---- Services ----

void EnregistrerServicesResponsableGEP() {
    // Merged by their key; a record whose references have no translation is refused (and reported).
    DefinirReglesFusion(QStringLiteral("RESPONSABLEGEP"),
                        TDeclarationReglesFusion().IndexIdentite(2).Construire());
    EnregistrerServicesTableReference(
        {QStringLiteral("RESPONSABLEGEP"),
         [](INetBaseTables&) -> std::uint32_t { return NumeroResponsableGEPParDefaut(); },
         [](INetBaseTables& b, std::uint32_t n) {
             TNetResponsableGEP* t = TableResponsableGEP(b);
             TArticleResponsableGEP a;
             return Prete(t) && t->LireArticle(n, a)
                        ? a.Nom.VersChaine() + QLatin1Char(' ') + a.Prenoms.VersChaine()
                        : QString();
         },
         // Name and first names (fields 2 and 3), as the student-responsible links show them.
         [](INetBaseTables& b, std::uint32_t n, int indentation, bool idents) {
             TNetResponsableGEP* t = TableResponsableGEP(b);
             return Prete(t) ? t->DumpResponsableGEP(n, (1u << 2) | (1u << 3), {}, indentation, false, idents)
                             : QString();
         }});
}
