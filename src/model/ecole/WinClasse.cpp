#include "model/ecole/WinClasse.h"
#include "database/BasesOuvertes.h"
#include "model/ecole/WinDivisionGEP.h"

#include <QtCore/QStringList>
#include <cstring>

THandlesTable<TNetClasse> HandlesClasse{};

TNetClasse* ClassesBaseCourante() {
    return TableDeSlot(HandlesClasse, NumeroBaseCourante());
}

namespace {

// What every older layout shares: ANSI strings, 32-bit fields on 4-byte boundaries.
void CorpsAncien(TDeclarationFormat<TArticleClasse>& f) {
    f.Champ(&TArticleClasse::Ident, 0)
        .ChaineAnsi(&TArticleClasse::Nom, 4, 16)
        .ChaineAnsi(&TArticleClasse::Infos, 21, 40)
        .Champ(&TArticleClasse::Effectif, 64)
        .Champ(&TArticleClasse::TravailEnDemiJournee, 68)
        .Champ(&TArticleClasse::MaxHeuresParJour, 72)
        .Champ(&TArticleClasse::MaxHeuresMatin, 76)
        .Champ(&TArticleClasse::MaxHeuresApresMidi, 80)
        .Champ(&TArticleClasse::MaxMatinsTravailles, 84)
        .Champ(&TArticleClasse::MaxApresMidisTravailles, 88)
        .Champ(&TArticleClasse::Calendrier, 92)
        .Champ(&TArticleClasse::Niveau, 96)
        .Champ(&TArticleClasse::ProfPrincipal, 100)
        .Champ(&TArticleClasse::ProfPrincipal2, 104)
        .Champ(&TArticleClasse::DivisionGEP, 108)
        .ChaineAnsi(&TArticleClasse::NomDivisionGEP, 112, 16);
}

// Older records: 0 and 0 half-days mean no limit; the fields a layout lacks take their defaults.
TRegleLecture RegleAncienne(bool avecEtablissement, bool avecJoursEcourtes, bool avecDemiPension) {
    return [=](TNetXi& table, const unsigned char*, unsigned char* memoire, int, IResultat&) {
        TArticleClasse& a = *reinterpret_cast<TArticleClasse*>(memoire);
        INetBaseTables& base = table.Base();
        TServicesTablesRessources& s = ServicesTablesRessources();
        if (a.MaxMatinsTravailles == 0 && a.MaxApresMidisTravailles == 0) {
            a.MaxMatinsTravailles = 8;
            a.MaxApresMidisTravailles = 8;
        }
        if (!avecEtablissement) a.Etablissement = s.NumeroParDefaut(base, QStringLiteral("ETABLISSEMENT"));
        if (!avecJoursEcourtes) {
            a.JoursEcourtesMatin = 0;
            a.JoursEcourtesApresMidi = 0;
            a.HeuresEcourteesMatin = s.PlacesParSequence(base);
            a.HeuresEcourteesApresMidi = a.HeuresEcourteesMatin;
        }
        if (!avecDemiPension) a.JoursConcernesDemiPension = s.JoursDemiPension(base);
        a.EstExtraite = false;
    };
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionClasse() {
    static const auto description = [] {
        TDeclarationTable<TArticleClasse> t(QStringLiteral("CLASSE"), QStringLiteral("TNetClasse"));
        const TOptionsReference obligatoire{true, false, 0};
        t.Champ(QStringLiteral("Nom"), &TArticleClasse::Nom)
            .Champ(QStringLiteral("Infos"), &TArticleClasse::Infos)
            .Champ(QStringLiteral("Effectif"), &TArticleClasse::Effectif)
            .Champ(QStringLiteral("TravailEnDemiJournee"), &TArticleClasse::TravailEnDemiJournee)
            .Champ(QStringLiteral("MaxHeuresParJour"), &TArticleClasse::MaxHeuresParJour)
            .Champ(QStringLiteral("MaxHeuresMatin"), &TArticleClasse::MaxHeuresMatin)
            .Champ(QStringLiteral("MaxHeuresApresMidi"), &TArticleClasse::MaxHeuresApresMidi)
            .Champ(QStringLiteral("MaxMatinsTravailles"), &TArticleClasse::MaxMatinsTravailles)
            .Champ(QStringLiteral("MaxApresMidisTravailles"), &TArticleClasse::MaxApresMidisTravailles)
            .Reference(QStringLiteral("Calendrier"), &TArticleClasse::Calendrier,
                       QStringLiteral("CALENDRIER"))
            .Reference(QStringLiteral("Niveau"), &TArticleClasse::Niveau, QStringLiteral("NIVEAU"))
            .Reference(QStringLiteral("ProfPrincipal"), &TArticleClasse::ProfPrincipal,
                       QStringLiteral("PROFESSEUR"), obligatoire)
            .Reference(QStringLiteral("ProfPrincipal2"), &TArticleClasse::ProfPrincipal2,
                       QStringLiteral("PROFESSEUR"), obligatoire)
            .Reference(QStringLiteral("DivisionGEP"), &TArticleClasse::DivisionGEP,
                       QStringLiteral("DIVISIONGEP"))
            .Champ(QStringLiteral("NomDivisionGEP"), &TArticleClasse::NomDivisionGEP)
            .Champ(QStringLiteral("EstExtraite"), &TArticleClasse::EstExtraite)
            .Reference(QStringLiteral("Etablissement"), &TArticleClasse::Etablissement,
                       QStringLiteral("ETABLISSEMENT"), obligatoire)
            .Champ(QStringLiteral("JoursEcourtesMatin"), &TArticleClasse::JoursEcourtesMatin)
            .Champ(QStringLiteral("HeuresEcourteesMatin"), &TArticleClasse::HeuresEcourteesMatin)
            .Champ(QStringLiteral("JoursEcourtesApresMidi"), &TArticleClasse::JoursEcourtesApresMidi)
            .Champ(QStringLiteral("HeuresEcourteesApresMidi"), &TArticleClasse::HeuresEcourteesApresMidi)
            .Champ(QStringLiteral("JoursConcernesDemiPension"), &TArticleClasse::JoursConcernesDemiPension);

        // Index 2: the name, unique ignoring case; 3: extracted classes first, then the name; 4: the
        // GEP division.
        t.Index(true, {t.Cle(&TArticleClasse::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte16))});
        t.Index(false, {t.Cle(&TArticleClasse::EstExtraite, ComparerByteInverse),
                        t.Cle(&TArticleClasse::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte16))});
        t.Index(false, {t.Cle(&TArticleClasse::DivisionGEP)});

        t.FormatCourant(TailleArticleFichierClasse)
            .Champ(&TArticleClasse::Ident, 0)
            .Champ(&TArticleClasse::Nom, 4)
            .Champ(&TArticleClasse::Infos, 38)
            .Champ(&TArticleClasse::Effectif, 120)
            .Champ(&TArticleClasse::TravailEnDemiJournee, 124)
            .Champ(&TArticleClasse::MaxHeuresParJour, 125)
            .Champ(&TArticleClasse::MaxHeuresMatin, 129)
            .Champ(&TArticleClasse::MaxHeuresApresMidi, 133)
            .Champ(&TArticleClasse::MaxMatinsTravailles, 137)
            .Champ(&TArticleClasse::MaxApresMidisTravailles, 141)
            .Champ(&TArticleClasse::Calendrier, 145)
            .Champ(&TArticleClasse::Niveau, 149)
            .Champ(&TArticleClasse::ProfPrincipal, 153)
            .Champ(&TArticleClasse::ProfPrincipal2, 157)
            .Champ(&TArticleClasse::DivisionGEP, 161)
            .Champ(&TArticleClasse::NomDivisionGEP, 165)
            .Champ(&TArticleClasse::Etablissement, 199)
            .Champ(&TArticleClasse::JoursEcourtesMatin, 203)
            .Champ(&TArticleClasse::HeuresEcourteesMatin, 207)
            .Champ(&TArticleClasse::JoursEcourtesApresMidi, 211)
            .Champ(&TArticleClasse::HeuresEcourteesApresMidi, 215)
            .Champ(&TArticleClasse::JoursConcernesDemiPension, 219);

        {
            auto f = t.FormatAncien(QStringLiteral("TNetClasseAvant1100"), VersionInferieureA(11, 0, 0, 0, 1),
                                    132);
            CorpsAncien(f);
            f.RegleLecture(RegleAncienne(false, false, false));
        }
        {
            auto f = t.FormatAncien(QStringLiteral("TNetClasseAvant1300"), VersionInferieureA(13, 0, 0, 0, 1),
                                    136);
            CorpsAncien(f);
            f.Champ(&TArticleClasse::Etablissement, 132).RegleLecture(RegleAncienne(true, false, false));
        }
        for (const bool avecDemiPension : {false, true}) {
            auto f = avecDemiPension ? t.FormatAncien(QStringLiteral("TNetClasseAvant1500"),
                                                      VersionInferieureA(14, 0, 99, 0, 4), 156)
                                     : t.FormatAncien(QStringLiteral("TNetClasseAvant1400"),
                                                      VersionInferieureA(14, 0, 0, 0, 1), 152);
            CorpsAncien(f);
            f.Champ(&TArticleClasse::Etablissement, 132)
                .Champ(&TArticleClasse::JoursEcourtesMatin, 136)
                .Champ(&TArticleClasse::HeuresEcourteesMatin, 140)
                .Champ(&TArticleClasse::JoursEcourtesApresMidi, 144)
                .Champ(&TArticleClasse::HeuresEcourteesApresMidi, 148);
            if (avecDemiPension) f.Champ(&TArticleClasse::JoursConcernesDemiPension, 152);
            f.RegleLecture(RegleAncienne(true, true, avecDemiPension));
        }

        t.Verificateur<TVerificateurCalendrierDeClasse>()
            .Verificateur<TVerificateurNiveauDeClasse>()
            .Verificateur<TVerificateurProfPrincipalDeClasse>()
            .Verificateur<TVerificateurProfPrincipal2DeClasse>()
            .Verificateur<TVerificateurDivisionGEPDeClasse>()
            .Verificateur<TVerificateurEtablissementDeClasse>()
            .Verificateur<TVerificateurNomClasseSansTrim>();
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetClasse::TNetClasse(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionClasse()), inscription_(HandlesClasse, this, slot) {}

TNetClasse::~TNetClasse() = default;

std::unique_ptr<TNetClasse> TNetClasse::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                   int slot) {
    return PreparerTable(std::make_unique<TNetClasse>(base, slot), version);
}

TNetProfesseur* TNetClasse::Professeurs() const {
    return dynamic_cast<TNetProfesseur*>(Base().TableXi(QStringLiteral("PROFESSEUR")));
}

TNetXi* TNetClasse::Calendriers() const {
    TNetXi* t = Base().TableXi(QStringLiteral("CALENDRIER"));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

void TNetClasse::InitialiserArticleClasse(TArticleClasse& a) {
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    TServicesTablesRessources& s = ServicesTablesRessources();
    INetBaseTables& base = Base();
    a.MaxMatinsTravailles = 8;
    a.MaxApresMidisTravailles = 8;
    TNetProfesseur* profs = Professeurs();
    a.ProfPrincipal = profs != nullptr ? profs->NumeroDeProfesseurParDefaut() : 0;
    a.ProfPrincipal2 = a.ProfPrincipal;
    a.Etablissement = s.NumeroParDefaut(base, QStringLiteral("ETABLISSEMENT"));
    a.HeuresEcourteesMatin = s.PlacesParSequence(base);
    a.HeuresEcourteesApresMidi = a.HeuresEcourteesMatin;
    a.JoursConcernesDemiPension = s.JoursDemiPension(base);
}

void TNetClasse::CreerArticlesParDefaut() {
    if (Handle() == nullptr || NumeroDeClasseParDefaut() != 0) return;
    TArticleClasse a;
    InitialiserArticleClasse(a);
    std::uint32_t n = 0;
    CreerArticle(a, n);
}

void TNetClasse::AvantModificationArticle(EGenreModification genre, std::uint32_t numero, void* tampon) {
    // The statistics engine forgets the class (and its parts) before it goes.
    if (genre == EGenreModification::Suppression)
        ServicesTablesRessources().OublierRessource(Base(), TClasse::GenreRessource, numero);
    TNetTableEntite::AvantModificationArticle(genre, numero, tampon);
}

// ---- Searches ----

bool TNetClasse::ChercherClasseParNom(const TypeChaineCourte16& nom) {
    Courant().Nom = nom;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetClasse::ChercherClasseSansNom() {
    return ChercherClasseParNom(TypeChaineCourte16{});
}

bool TNetClasse::ChercherClasseParIdent(std::uint32_t ident) {
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetClasse::ChercherClasseParDivisionGEP(std::uint32_t divisionGEP) {
    Courant().DivisionGEP = divisionGEP;
    Handle()->XiChercher(4);
    return Handle()->XiStatut() == 1;
}

// ---- Readers ----

bool TNetClasse::ClasseExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

std::uint32_t TNetClasse::NumeroDeClasseParDefaut() {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    return ChercherClasseSansNom() ? Handle()->XiNumeroCourant() : 0;
}

std::uint32_t TNetClasse::NumeroDeClasseParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

std::uint32_t TNetClasse::IdentDeClasse(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

QString TNetClasse::NomDeClasse(std::uint32_t numero) const {
    return TClasse::Nom(*this, numero);
}

std::uint32_t TNetClasse::NiveauDeClasse(std::uint32_t numero) const {
    TArticleClasse a;
    return TClasse::LireArticle(*this, numero, a) ? a.Niveau : 0;
}

std::uint32_t TNetClasse::EtablissementDeClasse(std::uint32_t numero) const {
    TArticleClasse a;
    return TClasse::LireArticle(*this, numero, a) ? a.Etablissement : 0;
}

bool TNetClasse::DivisionGEPDAutreEtablissement(std::uint32_t classe, std::uint32_t etablissement) const {
    TArticleClasse a;
    if (!TClasse::LireArticle(*this, classe, a) || a.DivisionGEP == 0) return false;
    auto* divisions = dynamic_cast<TNetDivisionGEP*>(Base().TableXi(QStringLiteral("DIVISIONGEP")));
    if (divisions == nullptr) return false;
    TArticleDivisionGEP d;
    // A division that is gone has no establishment (0), like the default one would.
    TDivisionGEP::LireArticle(*divisions, a.DivisionGEP, d);
    return d.Etablissement != etablissement;
}

std::uint32_t TNetClasse::ClasseDeDivisionGEP(std::uint32_t divisionGEP) {
    if (Handle() == nullptr) return 0;
    TArticleClasse cle{};
    cle.DivisionGEP = divisionGEP;
    TParcoursXi p;
    Handle()->XiParcoursDebutCle(p, 4, &cle);
    TArticleClasse a;
    if (Handle()->XiParcoursSuivant(p, &a) && a.DivisionGEP == divisionGEP) return p.Numero;
    return 0;
}

bool TNetClasse::ExisteClasseDeNomDivisionGEP(const TypeChaineCourte16& nom) {
    if (Handle() == nullptr) return false;
    TParcoursXi p;
    Handle()->XiParcoursDebut(p, 0);
    TArticleClasse a;
    while (Handle()->XiParcoursSuivant(p, &a))
        if (a.NomDivisionGEP.Egal(nom)) return true;
    return false;
}

bool TNetClasse::ClasseAUnNiveau(std::uint32_t numero) const {
    TArticleClasse a;
    return TClasse::LireArticle(*this, numero, a) && a.Niveau != 0;
}

bool TNetClasse::EstProfPrincipalDeClasse(std::uint32_t classe, std::uint32_t professeur) const {
    TArticleClasse a;
    return TClasse::LireArticle(*this, classe, a) &&
           (a.ProfPrincipal == professeur || a.ProfPrincipal2 == professeur);
}

namespace {

std::uint32_t PremierCalendrierAutreQue(TNetXi* calendriers, std::uint32_t exclu) {
    if (calendriers == nullptr) return 0;
    for (std::uint32_t n : calendriers->Handle()->XiListerNumeros(0))
        if (n != exclu) return n;
    return 0;
}

} // namespace

std::uint32_t TNetClasse::CalendrierParDefautClasseCourante() {
    if (Courant().Nom.Longueur == 0) return 0;
    return PremierCalendrierAutreQue(Calendriers(), 0);
}

std::uint32_t TNetClasse::AutreCalendrier(std::uint32_t calendrier) {
    return PremierCalendrierAutreQue(Calendriers(), calendrier);
}

// ---- Texts ----

namespace {

QString TexteEffectif(const TArticleClasse& a) {
    return a.Effectif == 0 ? QStringLiteral("-") : QString::number(a.Effectif);
}

QString TexteMaxHeuresArticle(INetBaseTables& base, const TArticleClasse& a) {
    return TexteMaxHeures(base, a.MaxHeuresParJour) + QLatin1Char('-') +
           TexteMaxHeures(base, a.MaxHeuresMatin) + QLatin1Char('-') +
           TexteMaxHeures(base, a.MaxHeuresApresMidi);
}

QString TexteJoursEcourtesArticle(INetBaseTables& base, const TArticleClasse& a) {
    return TexteJoursEcourtes(base, a.JoursEcourtesMatin, a.HeuresEcourteesMatin, true) + QLatin1Char('-') +
           TexteJoursEcourtes(base, a.JoursEcourtesApresMidi, a.HeuresEcourteesApresMidi, false);
}

} // namespace

QString TNetClasse::InfosDeClasse(std::uint32_t numero) const {
    TArticleClasse a;
    return TClasse::LireArticle(*this, numero, a) ? a.Infos.VersChaine() : QString();
}

QString TNetClasse::TexteEffectifClasseCourante() {
    return TexteEffectif(Courant());
}

QString TNetClasse::TexteEffectifDeClasse(std::uint32_t numero) const {
    TArticleClasse a;
    return TClasse::LireArticle(*this, numero, a) ? TexteEffectif(a) : QString();
}

QString TNetClasse::TexteMaxHeuresClasseCourante() {
    return TexteMaxHeuresArticle(Base(), Courant());
}

QString TNetClasse::TexteMaxHeuresDeClasse(std::uint32_t numero) {
    TArticleClasse a;
    return TClasse::LireArticle(*this, numero, a) ? TexteMaxHeuresArticle(Base(), a) : QString();
}

QString TNetClasse::TexteMaxDemiJourneesClasseCourante() {
    return TexteMaxDemiJournees(Courant().MaxMatinsTravailles) + QLatin1Char('-') +
           TexteMaxDemiJournees(Courant().MaxApresMidisTravailles);
}

QString TNetClasse::TexteJoursEcourtesClasseCourante() {
    return TexteJoursEcourtesArticle(Base(), Courant());
}

QString TNetClasse::TexteJoursEcourtesDeClasse(std::uint32_t numero) {
    TArticleClasse a;
    return TClasse::LireArticle(*this, numero, a) ? TexteJoursEcourtesArticle(Base(), a) : QString();
}

QString TNetClasse::NomsDeClasses(const std::vector<std::uint32_t>& liste, const QString& separateur) const {
    QStringList noms;
    for (std::uint32_t n : liste)
        noms << NomDeClasse(n);
    return noms.join(separateur);
}

// ---- Dump ----

QString TNetClasse::DumpClasseCourante(TChampsDump champs, const QString& suffixe, int indentation,
                                       bool recursif, int mode) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("Classe"), indentation);
    const TArticleClasse a = Courant();
    const std::uint32_t numero = Handle()->XiNumeroCourant();
    INetBaseTables& base = Base();
    TServicesTablesRessources& sv = ServicesTablesRessources();
    const auto reference = [&](const QString& table, std::uint32_t n) -> std::uint32_t {
        if (mode == 0) return n;
        TNetXi* t = base.TableXi(table);
        std::uint32_t ident = 0;
        return t != nullptr && t->IdentDeNumero(n, ident) ? ident : 0;
    };
    if (champs == 0) {
        if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
        return s;
    }
    s += QStringLiteral(" :");
    for (int i = 0; i <= 18; ++i) {
        if ((champs & ChampDump(i)) == 0) continue;
        QString p;
        switch (i) {
        case 0:
            p = QStringLiteral("N°%1;").arg(numero);
            break;
        case 1:
            p = QStringLiteral("Ident = %1;").arg(a.Ident);
            break;
        case 2:
            p = QStringLiteral("Nom = '%1';").arg(a.Nom.VersChaine());
            break;
        case 3:
            p = QStringLiteral("Infos = '%1';").arg(a.Infos.VersChaine());
            break;
        case 4:
            p = QStringLiteral("Effectif = %1;").arg(TexteEffectif(a));
            break;
        case 5:
            p = QStringLiteral("MaxHeuresParJour = %1;").arg(TexteMaxHeures(base, a.MaxHeuresParJour));
            break;
        case 6:
            p = QStringLiteral("MaxHeuresMatin = %1;").arg(TexteMaxHeures(base, a.MaxHeuresMatin));
            break;
        case 7:
            p = QStringLiteral("MaxHeuresApresMidi = %1;").arg(TexteMaxHeures(base, a.MaxHeuresApresMidi));
            break;
        case 8:
            p = QStringLiteral("MaxMatinsTravailles = %1;").arg(TexteMaxDemiJournees(a.MaxMatinsTravailles));
            break;
        case 9:
            p = QStringLiteral("MaxApresMidisTravailles = %1;")
                    .arg(TexteMaxDemiJournees(a.MaxApresMidisTravailles));
            break;
        case 10:
            p = QStringLiteral("Calendrier = %1;").arg(reference(QStringLiteral("CALENDRIER"), a.Calendrier));
            break;
        case 11:
            p = QStringLiteral("Niveau = %1;").arg(reference(QStringLiteral("NIVEAU"), a.Niveau));
            break;
        case 12:
            p = QStringLiteral("ProfPrincipal = %1;")
                    .arg(reference(QStringLiteral("PROFESSEUR"), a.ProfPrincipal));
            break;
        case 13:
            p = QStringLiteral("ProfPrincipal2 = %1;")
                    .arg(reference(QStringLiteral("PROFESSEUR"), a.ProfPrincipal2));
            break;
        case 14:
            p = QStringLiteral("DivisionGEP = %1;")
                    .arg(reference(QStringLiteral("DIVISIONGEP"), a.DivisionGEP));
            break;
        case 15:
            p = QStringLiteral("NomDivisionGEP = '%1;'").arg(a.NomDivisionGEP.VersChaine());
            break;
        case 16:
            p = QStringLiteral("EstExtraite = %1;")
                    .arg(TMethodesConversionChaine::BooleenVersChaine(a.EstExtraite));
            break;
        case 17:
            p = QStringLiteral("Etablissement = %1")
                    .arg(sv.LibelleReference(base, QStringLiteral("ETABLISSEMENT"), a.Etablissement));
            break;
        case 18:
            p = QStringLiteral("JoursEcourtes = %1;").arg(TexteJoursEcourtesArticle(base, a));
            break;
        default:
            break;
        }
        s += QLatin1Char(' ') + p;
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    if (recursif) {
        const bool idents = mode != 0;
        const int retrait = indentation + 2;
        if ((champs & ChampDump(10)) != 0 && a.Calendrier != 0)
            s += QStringLiteral("\r\n") +
                 sv.DumpReference(base, QStringLiteral("CALENDRIER"), a.Calendrier, retrait, idents);
        if ((champs & ChampDump(11)) != 0 && a.Niveau != 0)
            s += QStringLiteral("\r\n") +
                 sv.DumpReference(base, QStringLiteral("NIVEAU"), a.Niveau, retrait, idents);
        TNetProfesseur* profs = Professeurs();
        const TChampsDump selectionProf = ChampDump(0) | ChampDump(2) | ChampDump(3);
        for (const int champ : {12, 13}) {
            if ((champs & ChampDump(champ)) == 0) continue;
            const std::uint32_t prof = champ == 12 ? a.ProfPrincipal : a.ProfPrincipal2;
            s += QStringLiteral("\r\n");
            if (profs != nullptr && profs->Handle() != nullptr)
                s += profs->DumpProfesseur(prof, selectionProf, {}, retrait, idents, recursif);
            else
                s += QStringLiteral("%1Professeur N°%2 inconnu").arg(QString(), retrait).arg(prof);
        }
        if ((champs & ChampDump(14)) != 0 && a.DivisionGEP != 0)
            s += QStringLiteral("\r\n") +
                 sv.DumpReference(base, QStringLiteral("DIVISIONGEP"), a.DivisionGEP, retrait, idents);
    }
    return s;
}

QString TNetClasse::DumpClasse(std::uint32_t numero, TChampsDump champs, const QString& suffixe,
                               int indentation, bool recursif, int mode) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("Classe"), suffixe, indentation, [&] {
        return DumpClasseCourante(champs, suffixe, indentation, recursif, mode);
    });
}

// ---- Verification ----

bool TNetClasse::VerifierNomsClasses(TOptionsVerification& options) {
    TVerificateurNomClasseSansTrim verificateur;
    return !EstEchec(VerifierAvec(&options, verificateur));
}

IResultat TNetClasse::ErreurSuppressionClasseCourante() {
    const std::uint32_t numero = Handle()->XiNumeroCourant();
    const QString dump = DumpClasseCourante(ChampDump(0) | ChampDump(2), {}, 0, false, 0);
    IResultat r;
    try {
        r = ServicesTablesRessources().SupprimerArticle(*this, numero);
    } catch (const std::exception&) {
        r = std::make_shared<TErreur>(QStringLiteral("Suppression impossible"));
    }
    return std::make_shared<TErreur>((EstEchec(r) ? QStringLiteral("Suppression impossible pour la Classe")
                                                  : QStringLiteral("Suppression de la Classe")) +
                                     dump);
}

// ---- Resource class ----

bool TClasse::Existe(const TNetClasse& table, std::uint32_t numero) {
    return table.ClasseExiste(numero);
}

bool TClasse::EstSansNom(const TNetClasse& table, std::uint32_t numero) {
    TArticleClasse a;
    LireArticle(table, numero, a);
    return NomVide(a);
}

std::uint32_t TClasse::NombreDOccurences(const TNetClasse& table, std::uint32_t numero) {
    return Existe(table, numero) ? 1 : 0;
}

bool TClasse::LireArticle(const TNetClasse& table, std::uint32_t numero, TArticleClasse& article) {
    if (table.Handle() != nullptr && table.LireArticle(numero, article)) return true;
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    return false;
}

QString TClasse::Nom(const TNetClasse& table, std::uint32_t numero) {
    TArticleClasse a;
    return LireArticle(table, numero, a) ? a.Nom.VersChaine() : QString();
}

QString TClasse::NomGEPArticle(INetBaseTables& base, const TArticleClasse& article) {
    if (article.DivisionGEP != 0)
        return ServicesTablesRessources().LibelleReference(base, QStringLiteral("DIVISIONGEP"),
                                                           article.DivisionGEP);
    return article.NomDivisionGEP.VersChaine();
}

bool TClasse::ChercherParNom(TNetClasse& table, const TypeChaineCourte16& nom, std::uint32_t& numero) {
    numero = 0;
    if (table.Handle() == nullptr) return false;
    TArticleClasse cle;
    table.InitialiserArticleClasse(cle);
    cle.Nom = nom;
    TParcoursXi p;
    table.Handle()->XiParcoursDebutCle(p, 2, &cle);
    TArticleClasse a;
    if (!table.Handle()->XiParcoursSuivant(p, &a) || !a.Nom.Egal(nom)) return false;
    numero = p.Numero;
    return true;
}

// ---- Texts of the references ----

namespace {

QString LibelleDe(INetBaseTables& base, const char* table, std::uint32_t numero) {
    return ServicesTablesRessources().LibelleReference(base, QString::fromLatin1(table), numero);
}

QString LibelleProf(const TNetClasse& t, std::uint32_t prof, std::uint8_t format, bool avecAbreviation) {
    const TNetProfesseur* profs = t.Professeurs();
    if (profs == nullptr || profs->Handle() == nullptr) return {};
    if (avecAbreviation) {
        TArticleProfesseur a;
        if (TProfesseur::LireArticle(*profs, prof, a)) {
            const QString abreviation = SansBlancsExterieurs(a.AbreviationNom.VersChaine());
            if (!abreviation.isEmpty()) return abreviation;
        }
    }
    return LibelleDeProfesseur(*profs, prof, format, true);
}

std::uint32_t NombreProfs(const TNetClasse& t, const TArticleClasse& a) {
    return std::uint32_t(!LibelleProf(t, a.ProfPrincipal, 5, false).isEmpty()) +
           std::uint32_t(!LibelleProf(t, a.ProfPrincipal2, 5, false).isEmpty());
}

} // namespace

QString TNetClasse::NomCalendrierClasseCourante() {
    return LibelleDe(Base(), "CALENDRIER", Courant().Calendrier);
}
QString TNetClasse::NomCalendrierDeClasse(std::uint32_t numero) const {
    TArticleClasse a;
    return TClasse::LireArticle(*this, numero, a) ? LibelleDe(Base(), "CALENDRIER", a.Calendrier) : QString();
}
QString TNetClasse::LibelleNiveauClasseCourante() {
    return LibelleDe(Base(), "NIVEAU", Courant().Niveau);
}
QString TNetClasse::LibelleNiveauDeClasse(std::uint32_t numero) const {
    TArticleClasse a;
    return TClasse::LireArticle(*this, numero, a) ? LibelleDe(Base(), "NIVEAU", a.Niveau) : QString();
}
QString TNetClasse::NomEtablissementClasseCourante() {
    return LibelleDe(Base(), "ETABLISSEMENT", Courant().Etablissement);
}
QString TNetClasse::LibelleProfPrincipalClasseCourante(std::uint8_t format, bool avecAbreviation) {
    return LibelleProf(*this, Courant().ProfPrincipal, format, avecAbreviation);
}
QString TNetClasse::LibelleProfPrincipalDeClasse(std::uint32_t numero, std::uint8_t format,
                                                 bool avecAbreviation) const {
    TArticleClasse a;
    return TClasse::LireArticle(*this, numero, a)
               ? LibelleProf(*this, a.ProfPrincipal, format, avecAbreviation)
               : QString();
}
QString TNetClasse::LibelleProfPrincipal2ClasseCourante(std::uint8_t format, bool avecAbreviation) {
    return LibelleProf(*this, Courant().ProfPrincipal2, format, avecAbreviation);
}
QString TNetClasse::LibelleProfPrincipal2DeClasse(std::uint32_t numero, std::uint8_t format,
                                                  bool avecAbreviation) const {
    TArticleClasse a;
    return TClasse::LireArticle(*this, numero, a)
               ? LibelleProf(*this, a.ProfPrincipal2, format, avecAbreviation)
               : QString();
}
QString TNetClasse::LibelleProfsPrincipauxClasseCourante(const QString& separateur, std::uint8_t format,
                                                         bool avecAbreviation) {
    const QString second = LibelleProfPrincipal2ClasseCourante(format, avecAbreviation);
    const QString premier = LibelleProfPrincipalClasseCourante(format, avecAbreviation);
    return second.isEmpty() ? premier : premier + separateur + second;
}
std::uint32_t TNetClasse::NombreDeProfsPrincipauxClasseCourante() {
    return NombreProfs(*this, Courant());
}
std::uint32_t TNetClasse::NombreDeProfsPrincipauxDeClasse(std::uint32_t numero) const {
    TArticleClasse a;
    return TClasse::LireArticle(*this, numero, a) ? NombreProfs(*this, a) : 0;
}

// ---- Verifiers ----

namespace {

constexpr TChampsDump Dump1 = ChampDump(0);
constexpr TChampsDump Dump1025 = ChampDump(0) | ChampDump(10);
constexpr TChampsDump Dump1029 = ChampDump(0) | ChampDump(2) | ChampDump(10);

QString DumpVerification(TNetClasse& t, TChampsDump champs) {
    return t.DumpClasseCourante(champs, {}, 0, false, 0);
}

} // namespace

TChampsDump TVerificateurReferenceClasse::ChampsErreur() const {
    return Dump1;
}
TChampsDump TVerificateurReferenceClasse::ChampsCorrection() const {
    return Dump1;
}

TVerificateurReferenceClasse::TVerificateurReferenceClasse()
    : TVerificateurReference(EMomentDump::ApresCorrection) {}

bool TVerificateurReferenceClasse::ReferenceCorrecte() {
    return Correct(Classes().Courant());
}
QString TVerificateurReferenceClasse::DumpErreur() {
    return DumpVerification(Classes(), ChampsErreur());
}
QString TVerificateurReferenceClasse::DumpCorrection() {
    return DumpVerification(Classes(), ChampsCorrection());
}
IResultat TVerificateurReferenceClasse::EcrireDefaut(std::uint32_t numero, std::uint32_t valeur) {
    return ServicesTablesRessources().ModifierChamp(Classes(), numero, Champ(), &valeur, sizeof valeur);
}
IResultat TVerificateurReferenceClasse::SupprimerCourant() {
    return Classes().ErreurSuppressionClasseCourante();
}

// Calendar: never checked for the default class; 0 is wrong as soon as the base has a calendar.
bool TVerificateurCalendrierDeClasse::Correct(const TArticleClasse& a) {
    if (a.Nom.Longueur == 0) return true;
    if (a.Calendrier != 0) return Vivant(QStringLiteral("CALENDRIER"), a.Calendrier);
    const TNetXi* calendriers = Classes().Calendriers();
    return calendriers == nullptr || calendriers->Nombre() == 0;
}
QString TVerificateurCalendrierDeClasse::Champ() const {
    return QStringLiteral("Calendrier");
}
std::uint32_t TVerificateurCalendrierDeClasse::Defaut() {
    return Classes().CalendrierParDefautClasseCourante();
}
QString TVerificateurCalendrierDeClasse::TexteErreur() const {
    return QStringLiteral("NumeroCalendrier incorrect pour le Classe ");
}
QString TVerificateurCalendrierDeClasse::TexteCorrection() const {
    return QStringLiteral("Affectation calendrier par defaut pour la Classe ");
}
TChampsDump TVerificateurCalendrierDeClasse::ChampsErreur() const {
    return Dump1025;
}
TChampsDump TVerificateurCalendrierDeClasse::ChampsCorrection() const {
    return Dump1029;
}

bool TVerificateurNiveauDeClasse::Correct(const TArticleClasse& a) {
    return a.Niveau == 0 || Vivant(QStringLiteral("NIVEAU"), a.Niveau);
}
QString TVerificateurNiveauDeClasse::Champ() const {
    return QStringLiteral("Niveau");
}
std::uint32_t TVerificateurNiveauDeClasse::Defaut() {
    return 0;
}
QString TVerificateurNiveauDeClasse::TexteErreur() const {
    return QStringLiteral("NumeroNiveau incorrect pour la Classe ");
}
QString TVerificateurNiveauDeClasse::TexteCorrection() const {
    return QStringLiteral("Affectation niveau par defaut pour le Classe ");
}

namespace {
std::uint32_t ProfParDefaut(TNetClasse& t) {
    TNetProfesseur* p = t.Professeurs();
    return p != nullptr && p->Handle() != nullptr ? p->NumeroDeProfesseurParDefaut() : 0;
}
} // namespace

bool TVerificateurProfPrincipalDeClasse::Correct(const TArticleClasse& a) {
    return Vivant(QStringLiteral("PROFESSEUR"), a.ProfPrincipal);
}
QString TVerificateurProfPrincipalDeClasse::Champ() const {
    return QStringLiteral("ProfPrincipal");
}
std::uint32_t TVerificateurProfPrincipalDeClasse::Defaut() {
    return ProfParDefaut(Classes());
}
QString TVerificateurProfPrincipalDeClasse::TexteErreur() const {
    return QStringLiteral("Professeur principal 1 incorrect pour la Classe ");
}
QString TVerificateurProfPrincipalDeClasse::TexteCorrection() const {
    return QStringLiteral("Affectation professeur 1 par défaut pour la Classe ");
}

bool TVerificateurProfPrincipal2DeClasse::Correct(const TArticleClasse& a) {
    return Vivant(QStringLiteral("PROFESSEUR"), a.ProfPrincipal2);
}
QString TVerificateurProfPrincipal2DeClasse::Champ() const {
    return QStringLiteral("ProfPrincipal2");
}
std::uint32_t TVerificateurProfPrincipal2DeClasse::Defaut() {
    return ProfParDefaut(Classes());
}
QString TVerificateurProfPrincipal2DeClasse::TexteErreur() const {
    return QStringLiteral("Professeur principal 2 incorrect pour la Classe ");
}
QString TVerificateurProfPrincipal2DeClasse::TexteCorrection() const {
    return QStringLiteral("Affectation professeur 2 par défaut pour la Classe ");
}

bool TVerificateurDivisionGEPDeClasse::Correct(const TArticleClasse& a) {
    return a.DivisionGEP == 0 || Vivant(QStringLiteral("DIVISIONGEP"), a.DivisionGEP);
}
QString TVerificateurDivisionGEPDeClasse::Champ() const {
    return QStringLiteral("DivisionGEP");
}
std::uint32_t TVerificateurDivisionGEPDeClasse::Defaut() {
    return 0;
}
QString TVerificateurDivisionGEPDeClasse::TexteErreur() const {
    return QStringLiteral("NumeroDivisionGEP incorrect pour la Classe ");
}
QString TVerificateurDivisionGEPDeClasse::TexteCorrection() const {
    return QStringLiteral("Affectation division GEP par defaut pour la Classe ");
}

bool TVerificateurEtablissementDeClasse::Correct(const TArticleClasse& a) {
    return Vivant(QStringLiteral("ETABLISSEMENT"), a.Etablissement);
}
QString TVerificateurEtablissementDeClasse::Champ() const {
    return QStringLiteral("Etablissement");
}
std::uint32_t TVerificateurEtablissementDeClasse::Defaut() {
    return ServicesTablesRessources().NumeroParDefaut(Table()->Base(), QStringLiteral("ETABLISSEMENT"));
}
QString TVerificateurEtablissementDeClasse::TexteErreur() const {
    return QStringLiteral("NumeroEtablissement incorrect pour le Classe ");
}
QString TVerificateurEtablissementDeClasse::TexteCorrection() const {
    return QStringLiteral("Affectation classe par defaut pour la Classe ");
}

IResultat TVerificateurNomClasseSansTrim::VerifierArticle(TOptionsVerificationArticle&) {
    TNetClasse& t = static_cast<TNetClasse&>(*Table());
    const QString nom = t.Courant().Nom.VersChaine();
    const QString coupe = SansBlancsExterieurs(nom);
    if (coupe == nom) return {};
    std::uint32_t autre = 0;
    const bool existe = TClasse::ChercherParNom(t, TypeChaineCourte16(coupe), autre);
    return std::make_shared<TErreur>(
        (existe ? QStringLiteral("La classe courante existe déjà sans espaces ")
                : QStringLiteral("Le nom de la classe courante contient des espaces ")) +
        DumpVerification(t, Dump1));
}

IResultat TVerificateurNomClasseSansTrim::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetClasse& t = static_cast<TNetClasse&>(*Table());
    if (options.NombreCorrections != 1) {
        options.Arret = true;
        return t.ErreurSuppressionClasseCourante();
    }
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString coupe = SansBlancsExterieurs(t.Courant().Nom.VersChaine());
    TypeChaineCourte16 nom(coupe);
    std::uint32_t autre = 0;
    for (int i = 1; i < 99 && TClasse::ChercherParNom(t, nom, autre); ++i)
        nom = coupe + QStringLiteral("_%1").arg(i); // cut to 16 characters
    const IResultat r =
        ServicesTablesRessources().ModifierChamp(t, numero, QStringLiteral("Nom"), &nom, sizeof nom);
    t.Handle()->XiLire(numero);
    if (EstEchec(r)) {
        // A refused rename is reported as such, and the class is kept with its name rather than deleted.
        options.Continuer = false;
        auto erreur = std::make_shared<TErreur>(QStringLiteral("Correction Nom impossible pour la classe ") +
                                                DumpVerification(t, Dump1));
        erreur->AjouterResultat(r);
        return erreur;
    }
    return std::make_shared<TErreur>(QStringLiteral("Correction Nom pour la classe ") +
                                     DumpVerification(t, Dump1));
}
