#include "model/ecole/WinProfesseur.h"

#include "database/BasesOuvertes.h"
#include "model/ecole/DecalageDatesBase.h"
#include "model/ecole/WinRessource.h"
#include "model/ressources/WinDiscipline.h"

#include "core/Dictionnaire.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <QtCore/QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

THandlesTable<TNetProfesseur> HandlesProfesseur{};

TNetProfesseur* ProfesseursBaseCourante() {
    return TableDeSlot(HandlesProfesseur, NumeroBaseCourante());
}

std::function<void(TNetProfesseur&)>& CreationProfesseursParDefaut() {
    static std::function<void(TNetProfesseur&)> creation;
    return creation;
}

// ---- Services ----

namespace {

void ServicesNeutres(TServicesTablesRessources& s) {
    s.PlacesParSequence = [](INetBaseTables&) -> std::uint32_t { return 1; };
    s.PlacesParJour = [](INetBaseTables&) -> std::uint32_t { return 0; };
    s.JoursParSemaine = [](INetBaseTables&) -> std::uint32_t { return 0; };
    s.JoursDemiPension = [](INetBaseTables&) -> std::uint8_t { return 0; };
    s.QuotiteServiceParDefaut = [](INetBaseTables&) { return TypeDuree(0.0); };
    s.DureeDePlaces = [](INetBaseTables&, std::uint32_t places) { return TypeDuree(places / 24.0); };
    s.LibelleHoraireDePlace = [](INetBaseTables&, std::uint32_t) { return QString(); };
    s.DureeEnChaine = [](TypeDuree d) {
        const int minutes = d.EnUnites(DureeMinutesParJour);
        return QStringLiteral("%1h%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    };
    s.NumeroParDefaut = [](INetBaseTables&, const QString&) -> std::uint32_t { return 0; };
    s.NumeroStatutDeGenre = [](INetBaseTables&, std::uint8_t) -> std::uint32_t { return 0; };
    s.CreerStatutsParDefaut = [](INetBaseTables&) {};
    s.CreerRelationProfesseurGEP = [](INetBaseTables&, std::uint32_t, std::uint32_t,
                                      const QString&) -> IResultat { return {}; };
    s.LibelleReference = [](INetBaseTables&, const QString&, std::uint32_t) { return QString(); };
    s.DumpReference = [](INetBaseTables&, const QString&, std::uint32_t, int, bool) { return QString(); };
    s.ModifierChamp = [](TNetXiZEF& t, std::uint32_t n, const QString& champ, const void* v,
                         std::size_t taille) { return t.ModifierChamp(n, champ, v, taille); };
    s.ModifierArticle = [](TNetXiZEF& t, std::uint32_t n, const void* article) {
        return t.ModifierArticle(n, article);
    };
    s.SupprimerArticle = [](TNetXiZEF& t, std::uint32_t n) { return t.SupprimerArticle(n); };
    s.OublierRessource = [](INetBaseTables&, int, std::uint32_t) {};
    s.ActualiserRessource = [](INetBaseTables&, int, std::uint32_t) {};
}

TServicesTablesRessources CreerServicesProfesseur() {
    TServicesTablesRessources s;
    ServicesNeutres(s);
    return s;
}

std::uint32_t LireU32(const unsigned char* p) {
    return qFromLittleEndian<std::uint32_t>(p);
}

} // namespace

TServicesTablesRessources& ServicesTablesRessources() {
    static TServicesTablesRessources services = CreerServicesProfesseur();
    return services;
}

void ReinitialiserServicesTablesRessources() {
    ServicesNeutres(ServicesTablesRessources());
}

namespace {

// The default records of the registered tables by table name, in front of the answer in place before
// the first of them: asked for every record read (the students' regimes), so one lookup rather than a
// walk through every registered name.
struct TParDefautParNomProfesseur {
    std::shared_ptr<std::unordered_map<QString, std::function<std::uint32_t(INetBaseTables&)>>> Tables;
    std::function<std::uint32_t(INetBaseTables&, const QString&)> Suivant;
    std::uint32_t operator()(INetBaseTables& b, const QString& t) const {
        if (const auto it = Tables->find(t); it != Tables->end()) return it->second(b);
        return Suivant ? Suivant(b, t) : 0;
    }
};

} // namespace

void EnregistrerServicesTableReference(TServicesTableReference r) {
    TServicesTablesRessources& s = ServicesTablesRessources();
    const QString nom = r.Nom;
    if (r.NumeroParDefaut) {
        // The latest registration of a name answers for it, the answers in place before for the others.
        // A new map each time, so that a copy of the services taken before keeps its answers.
        if (auto* parNom = s.NumeroParDefaut.target<TParDefautParNomProfesseur>()) {
            auto tables =
                std::make_shared<std::unordered_map<QString, std::function<std::uint32_t(INetBaseTables&)>>>(
                    *parNom->Tables);
            (*tables)[nom] = r.NumeroParDefaut;
            parNom->Tables = std::move(tables);
        } else
            s.NumeroParDefaut = TParDefautParNomProfesseur{
                std::make_shared<std::unordered_map<QString, std::function<std::uint32_t(INetBaseTables&)>>>(
                    std::unordered_map<QString, std::function<std::uint32_t(INetBaseTables&)>>{
                        {nom, r.NumeroParDefaut}}),
                s.NumeroParDefaut};
    }
    if (r.Libelle)
        s.LibelleReference = [nom, f = r.Libelle, suivant = s.LibelleReference](
                                 INetBaseTables& b, const QString& t, std::uint32_t n) -> QString {
            if (t == nom) return f(b, n);
            return suivant ? suivant(b, t, n) : QString();
        };
    if (r.Dump)
        s.DumpReference = [nom, f = r.Dump, suivant = s.DumpReference](INetBaseTables& b, const QString& t,
                                                                       std::uint32_t n, int indentation,
                                                                       bool idents) -> QString {
            if (t == nom) return f(b, n, indentation, idents);
            return suivant ? suivant(b, t, n, indentation, idents) : QString();
        };
}

// ---- Texts ----

QString TexteMaxHeures(INetBaseTables& base, std::uint32_t places) {
    if (places == 0) return QStringLiteral("*");
    const TypeDuree d = ServicesTablesRessources().DureeDePlaces(base, places);
    const int minutes = d.EnUnites(DureeMinutesParJour);
    if (minutes % 60 == 0) return QString::number(minutes / 60);
    return ServicesTablesRessources().DureeEnChaine(d);
}

QString TexteMaxDemiJournees(std::uint32_t n) {
    return n == 8 ? QStringLiteral("*") : QString::number(n);
}

QString TexteJoursEcourtes(INetBaseTables& base, std::uint32_t jours, std::uint32_t places, bool matin) {
    if (jours == 0 || places == 0) return QStringLiteral("*");
    TServicesTablesRessources& s = ServicesTablesRessources();
    if (matin) return QStringLiteral("%1>=%2").arg(jours).arg(s.LibelleHoraireDePlace(base, places));
    const std::uint32_t parJour = s.PlacesParJour(base);
    const std::uint32_t place = parJour > places ? parJour - places : 0;
    return QStringLiteral("%1<=%2").arg(jours).arg(s.LibelleHoraireDePlace(base, place));
}

QString TexteDateCourte(double jours) {
    if (jours == 0 || !std::isfinite(jours) || std::fabs(jours) > 3.0e6) return {};
    return QDate(1899, 12, 30)
        .addDays(static_cast<qint64>(std::floor(jours)))
        .toString(QStringLiteral("dd/MM/yyyy"));
}

QString TexteBooleenTraduit(bool b) {
    return Traduire(b ? QStringLiteral("WinConst/Vrai") : QStringLiteral("WinConst/Faux"));
}

QString SansBlancsExterieurs(const QString& texte) {
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && texte.at(debut).unicode() <= 0x20)
        ++debut;
    while (fin > debut && texte.at(fin - 1).unicode() <= 0x20)
        --fin;
    return texte.mid(debut, fin - debut);
}

// ---- Declaration ----

namespace {

enum : int {
    FormatAvant1100Professeur = 1,
    FormatAvant1200,
    FormatAvant1300,
    FormatAvant1305,
    FormatAvant1401,
    FormatAvant1500Professeur,
};

// The blank subject stands for 0 or for a subject that does not exist.
void MatiereLue(TNetXi& table, unsigned char* memoire) {
    TArticleProfesseur& a = *reinterpret_cast<TArticleProfesseur*>(memoire);
    if (a.MatierePref == 0)
        a.MatierePref = ServicesTablesRessources().NumeroParDefaut(table.Base(), QStringLiteral("MATIERE"));
}

// Fields every older layout lacks or stores otherwise.
void CompleterAncien(TNetXi& table, unsigned char* memoire, bool avecDemiPension, bool avecJoursEcourtes) {
    TArticleProfesseur& a = *reinterpret_cast<TArticleProfesseur*>(memoire);
    INetBaseTables& base = table.Base();
    a.QuotiteServiceRendu = TypeDuree(0.0);
    if (!avecDemiPension) a.JoursConcernesDemiPension = ServicesTablesRessources().JoursDemiPension(base);
    if (!avecJoursEcourtes) {
        a.JoursEcourtesMatin = 0;
        a.JoursEcourtesApresMidi = 0;
        a.HeuresEcourteesMatin = ServicesTablesRessources().PlacesParSequence(base);
        a.HeuresEcourteesApresMidi = a.HeuresEcourteesMatin;
    }
}

TypeDuree DepuisMinutes(const unsigned char* p) {
    TypeDuree d;
    d.DepuisUnites(DureeMinutesParJour, LireU32(p));
    return d;
}

TypeDuree DepuisCentiemes(const unsigned char* p) {
    TypeDuree d;
    d.DepuisCentiemes(LireU32(p));
    return d;
}

// Ident to Nom, Prenom, AbreviationNom, Infos, Email, NombreDOccurences, Civilite, Discipline: the same
// in every older layout.
void TeteAnsi(TDeclarationFormat<TArticleProfesseur>& f) {
    f.Champ(&TArticleProfesseur::Ident, 0)
        .ChaineAnsi(&TArticleProfesseur::Nom, 4, 30)
        .ChaineAnsi(&TArticleProfesseur::Prenom, 35, 16)
        .ChaineAnsi(&TArticleProfesseur::AbreviationNom, 52, 5)
        .ChaineAnsi(&TArticleProfesseur::Infos, 58, 40)
        .ChaineAnsi(&TArticleProfesseur::Email, 99, 60)
        .Champ(&TArticleProfesseur::NombreDOccurences, 160)
        .Champ(&TArticleProfesseur::Civilite, 164)
        .Champ(&TArticleProfesseur::Discipline, 168);
}

// The 752-byte layout up to NoteInspection (also that of the 744- and 680-byte ones).
void Corps752(TDeclarationFormat<TArticleProfesseur>& f) {
    TeteAnsi(f);
    f.ChaineAnsi(&TArticleProfesseur::NumeroIndividu, 172, 10)
        .Champ(&TArticleProfesseur::TravailEnDemiJournee, 183)
        .Champ(&TArticleProfesseur::QuotiteAnnuelle, 184)
        .Champ(&TArticleProfesseur::QuotiteService, 192)
        .Champ(&TArticleProfesseur::MaxHeuresParJour, 200)
        .Champ(&TArticleProfesseur::MaxHeuresMatin, 204)
        .Champ(&TArticleProfesseur::MaxHeuresApresMidi, 208)
        .Champ(&TArticleProfesseur::MaxHeuresServices, 216)
        .Champ(&TArticleProfesseur::MaxMatinsTravailles, 224)
        .Champ(&TArticleProfesseur::MaxApresMidisTravailles, 228)
        .Champ(&TArticleProfesseur::JoursLibresGarantis, 232)
        .Champ(&TArticleProfesseur::DemiJoursLibresGarantis, 236)
        .Champ(&TArticleProfesseur::Statut, 240)
        .Champ(&TArticleProfesseur::RemplacantPotentiel, 244)
        .Champ(&TArticleProfesseur::NombreHeuresP1, 248)
        .Champ(&TArticleProfesseur::DateNaissance, 256)
        .ChaineAnsi(&TArticleProfesseur::LieuNaissance, 264, 30)
        .ChaineAnsi(&TArticleProfesseur::Diplome, 295, 60)
        .Champ(&TArticleProfesseur::EtablissementVS, 356)
        .Champ(&TArticleProfesseur::DureeComplementaireService, 360)
        .ChaineAnsi(&TArticleProfesseur::Commentaire, 368, 255)
        .ChaineAnsi(&TArticleProfesseur::NumeroInsee, 624, 15)
        .Champ(&TArticleProfesseur::DateEntreeEchelon, 640)
        .Champ(&TArticleProfesseur::NoteInspection, 648);
}

// The 648-byte layout without AccepteSMS (also that of the 640-byte one); durations in minutes and
// the inspection mark as an integer are read by the layout's rule.
void Corps648(TDeclarationFormat<TArticleProfesseur>& f) {
    TeteAnsi(f);
    f.ChaineAnsi(&TArticleProfesseur::NumeroIndividu, 172, 10)
        .Champ(&TArticleProfesseur::TravailEnDemiJournee, 183)
        .Champ(&TArticleProfesseur::MaxHeuresParJour, 192)
        .Champ(&TArticleProfesseur::MaxHeuresMatin, 196)
        .Champ(&TArticleProfesseur::MaxHeuresApresMidi, 200)
        .Champ(&TArticleProfesseur::MaxMatinsTravailles, 208)
        .Champ(&TArticleProfesseur::MaxApresMidisTravailles, 212)
        .Champ(&TArticleProfesseur::JoursLibresGarantis, 216)
        .Champ(&TArticleProfesseur::DemiJoursLibresGarantis, 220)
        .Champ(&TArticleProfesseur::Statut, 224)
        .Champ(&TArticleProfesseur::RemplacantPotentiel, 228)
        .Champ(&TArticleProfesseur::NombreHeuresP1, 232)
        .Champ(&TArticleProfesseur::DateNaissance, 240)
        .ChaineAnsi(&TArticleProfesseur::LieuNaissance, 248, 30)
        .ChaineAnsi(&TArticleProfesseur::Diplome, 279, 60)
        .Champ(&TArticleProfesseur::EtablissementVS, 340)
        .ChaineAnsi(&TArticleProfesseur::Commentaire, 348, 255)
        .ChaineAnsi(&TArticleProfesseur::NumeroInsee, 604, 15)
        .Champ(&TArticleProfesseur::DateEntreeEchelon, 624)
        .Champ(&TArticleProfesseur::MatierePref, 636);
}

void Lecture648(TNetXi& table, const unsigned char* fichier, unsigned char* memoire) {
    TArticleProfesseur& a = *reinterpret_cast<TArticleProfesseur*>(memoire);
    a.QuotiteAnnuelle = DepuisMinutes(fichier + 184);
    a.QuotiteService = DepuisMinutes(fichier + 188);
    a.MaxHeuresServices = DepuisMinutes(fichier + 204);
    a.DureeComplementaireService = DepuisMinutes(fichier + 344);
    a.NoteInspection = LireU32(fichier + 632);
    MatiereLue(table, memoire);
    CompleterAncien(table, memoire, false, false);
}

} // namespace

int FormatProfesseurAvant1100() {
    return FormatAvant1100Professeur;
}

std::shared_ptr<const TDescriptionTable> DescriptionProfesseur() {
    static const auto description = [] {
        TDeclarationTable<TArticleProfesseur> t(QStringLiteral("PROFESSEUR"),
                                                QStringLiteral("TNetProfesseur"));
        const TOptionsReference obligatoire{true, false, 0};
        t.Champ(QStringLiteral("Nom"), &TArticleProfesseur::Nom)
            .Champ(QStringLiteral("Prenom"), &TArticleProfesseur::Prenom)
            .Champ(QStringLiteral("AbreviationNom"), &TArticleProfesseur::AbreviationNom)
            .Champ(QStringLiteral("Infos"), &TArticleProfesseur::Infos)
            .Champ(QStringLiteral("Email"), &TArticleProfesseur::Email)
            .Champ(QStringLiteral("NombreDOccurences"), &TArticleProfesseur::NombreDOccurences)
            .Reference(QStringLiteral("Civilite"), &TArticleProfesseur::Civilite, QStringLiteral("CIVILITE"),
                       obligatoire)
            .Reference(QStringLiteral("Discipline"), &TArticleProfesseur::Discipline,
                       QStringLiteral("DISCIPLINE"), obligatoire)
            .Champ(QStringLiteral("NumeroIndividu"), &TArticleProfesseur::NumeroIndividu)
            .Reference(QStringLiteral("Statut"), &TArticleProfesseur::Statut, QStringLiteral("STATUT"),
                       obligatoire)
            .Champ(QStringLiteral("TravailEnDemiJournee"), &TArticleProfesseur::TravailEnDemiJournee)
            .Champ(QStringLiteral("QuotiteAnnuelle"), &TArticleProfesseur::QuotiteAnnuelle)
            .Champ(QStringLiteral("QuotiteService"), &TArticleProfesseur::QuotiteService)
            .Champ(QStringLiteral("QuotiteServiceRendu"), &TArticleProfesseur::QuotiteServiceRendu)
            .Champ(QStringLiteral("MaxHeuresParJour"), &TArticleProfesseur::MaxHeuresParJour)
            .Champ(QStringLiteral("MaxHeuresMatin"), &TArticleProfesseur::MaxHeuresMatin)
            .Champ(QStringLiteral("MaxHeuresApresMidi"), &TArticleProfesseur::MaxHeuresApresMidi)
            .Champ(QStringLiteral("MaxHeuresServices"), &TArticleProfesseur::MaxHeuresServices)
            .Champ(QStringLiteral("MaxMatinsTravailles"), &TArticleProfesseur::MaxMatinsTravailles)
            .Champ(QStringLiteral("MaxApresMidisTravailles"), &TArticleProfesseur::MaxApresMidisTravailles)
            .Champ(QStringLiteral("JoursLibresGarantis"), &TArticleProfesseur::JoursLibresGarantis)
            .Champ(QStringLiteral("DemiJoursLibresGarantis"), &TArticleProfesseur::DemiJoursLibresGarantis)
            .Champ(QStringLiteral("OccupationPonderee"), &TArticleProfesseur::OccupationPonderee)
            .Champ(QStringLiteral("AHE"), &TArticleProfesseur::AHE)
            .Champ(QStringLiteral("Decharge"), &TArticleProfesseur::Decharge)
            .Champ(QStringLiteral("DureeRestante"), &TArticleProfesseur::DureeRestante)
            .Champ(QStringLiteral("EstExtrait"), &TArticleProfesseur::EstExtrait)
            .Champ(QStringLiteral("RemplacantPotentiel"), &TArticleProfesseur::RemplacantPotentiel)
            .Champ(QStringLiteral("NombreHeuresP1"), &TArticleProfesseur::NombreHeuresP1)
            .Champ(QStringLiteral("DemiJourneesAbsence"), &TArticleProfesseur::DemiJourneesAbsence)
            .Date(QStringLiteral("DateNaissance"), &TArticleProfesseur::DateNaissance)
            .Champ(QStringLiteral("LieuNaissance"), &TArticleProfesseur::LieuNaissance)
            .Champ(QStringLiteral("Diplome"), &TArticleProfesseur::Diplome)
            .Reference(QStringLiteral("EtablissementVS"), &TArticleProfesseur::EtablissementVS,
                       QStringLiteral("ETABLISSEMENTVS"))
            .Champ(QStringLiteral("DureeComplementaireService"),
                   &TArticleProfesseur::DureeComplementaireService)
            .Champ(QStringLiteral("Commentaire"), &TArticleProfesseur::Commentaire)
            .Champ(QStringLiteral("NumeroInsee"), &TArticleProfesseur::NumeroInsee)
            .Date(QStringLiteral("DateEntreeEchelon"), &TArticleProfesseur::DateEntreeEchelon)
            .Champ(QStringLiteral("NoteInspection"), &TArticleProfesseur::NoteInspection)
            .Champ(QStringLiteral("NomInspecteur"), &TArticleProfesseur::NomInspecteur)
            // A subject that does not exist reads as 0, then as the blank subject.
            .Reference(QStringLiteral("MatierePref"), &TArticleProfesseur::MatierePref,
                       QStringLiteral("MATIERE"), {false, true, 0})
            .Champ(QStringLiteral("AccepteSMS"), &TArticleProfesseur::AccepteSMS)
            .Champ(QStringLiteral("JoursEcourtesMatin"), &TArticleProfesseur::JoursEcourtesMatin)
            .Champ(QStringLiteral("HeuresEcourteesMatin"), &TArticleProfesseur::HeuresEcourteesMatin)
            .Champ(QStringLiteral("JoursEcourtesApresMidi"), &TArticleProfesseur::JoursEcourtesApresMidi)
            .Champ(QStringLiteral("HeuresEcourteesApresMidi"), &TArticleProfesseur::HeuresEcourteesApresMidi)
            .Champ(QStringLiteral("JoursConcernesDemiPension"),
                   &TArticleProfesseur::JoursConcernesDemiPension);

        // Index 2: the pair of names, unique ignoring case; 3: extracted teachers first; 4: the
        // duration still to place.
        t.Index(true,
                {t.Cle(&TArticleProfesseur::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte30)),
                 t.Cle(&TArticleProfesseur::Prenom, ComparerChainesCourtes, sizeof(TypeChaineCourte16))});
        t.Index(false,
                {t.Cle(&TArticleProfesseur::EstExtrait, ComparerByteInverse),
                 t.Cle(&TArticleProfesseur::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte30)),
                 t.Cle(&TArticleProfesseur::Prenom, ComparerChainesCourtes, sizeof(TypeChaineCourte16))});
        t.Index(false, {t.Cle(&TArticleProfesseur::DureeRestante, ComparerDoubleXi)});

        t.FormatCourant(TailleArticleFichierProfesseur)
            .Champ(&TArticleProfesseur::Ident, 0)
            .Champ(&TArticleProfesseur::Nom, 4)
            .Champ(&TArticleProfesseur::Prenom, 66)
            .Champ(&TArticleProfesseur::AbreviationNom, 100)
            .Champ(&TArticleProfesseur::Infos, 112)
            .Champ(&TArticleProfesseur::Email, 194)
            .Champ(&TArticleProfesseur::NombreDOccurences, 316)
            .Champ(&TArticleProfesseur::Civilite, 320)
            .Champ(&TArticleProfesseur::Discipline, 324)
            .Champ(&TArticleProfesseur::NumeroIndividu, 328)
            .Champ(&TArticleProfesseur::TravailEnDemiJournee, 350)
            .Champ(&TArticleProfesseur::QuotiteAnnuelle, 351)
            .Champ(&TArticleProfesseur::QuotiteService, 359)
            .Champ(&TArticleProfesseur::QuotiteServiceRendu, 367)
            .Champ(&TArticleProfesseur::MaxHeuresParJour, 375)
            .Champ(&TArticleProfesseur::MaxHeuresMatin, 379)
            .Champ(&TArticleProfesseur::MaxHeuresApresMidi, 383)
            .Champ(&TArticleProfesseur::MaxHeuresServices, 387)
            .Champ(&TArticleProfesseur::MaxMatinsTravailles, 395)
            .Champ(&TArticleProfesseur::MaxApresMidisTravailles, 399)
            .Champ(&TArticleProfesseur::JoursLibresGarantis, 403)
            .Champ(&TArticleProfesseur::DemiJoursLibresGarantis, 407)
            .Champ(&TArticleProfesseur::Statut, 411)
            .Champ(&TArticleProfesseur::RemplacantPotentiel, 415)
            .Champ(&TArticleProfesseur::NombreHeuresP1, 416)
            .Champ(&TArticleProfesseur::DateNaissance, 420)
            .Champ(&TArticleProfesseur::LieuNaissance, 428)
            .Champ(&TArticleProfesseur::Diplome, 490)
            .Champ(&TArticleProfesseur::EtablissementVS, 612)
            .Champ(&TArticleProfesseur::DureeComplementaireService, 616)
            .Champ(&TArticleProfesseur::Commentaire, 624)
            .Champ(&TArticleProfesseur::NumeroInsee, 1136)
            .Champ(&TArticleProfesseur::DateEntreeEchelon, 1164)
            .Champ(&TArticleProfesseur::NoteInspection, 1172)
            .Champ(&TArticleProfesseur::NomInspecteur, 1180)
            .Champ(&TArticleProfesseur::MatierePref, 1302)
            .Champ(&TArticleProfesseur::AccepteSMS, 1306)
            .Champ(&TArticleProfesseur::JoursEcourtesMatin, 1307)
            .Champ(&TArticleProfesseur::HeuresEcourteesMatin, 1311)
            .Champ(&TArticleProfesseur::JoursEcourtesApresMidi, 1315)
            .Champ(&TArticleProfesseur::HeuresEcourteesApresMidi, 1319)
            .Champ(&TArticleProfesseur::JoursConcernesDemiPension, 1323)
            .RegleLecture([](TNetXi& table, const unsigned char*, unsigned char* memoire, int, IResultat&) {
                MatiereLue(table, memoire);
            })
            .RegleEcriture(
                [](TNetXi& table, const unsigned char*, unsigned char* fichier, std::uint32_t, IResultat&) {
                    // No subject is written as the blank subject's ident.
                    if (LireU32(fichier + 1302) != 0) return;
                    if (const std::uint32_t ident = static_cast<TNetProfesseur&>(table).IdentMatiereVideAEcrire();
                        ident != 0)
                        qToLittleEndian(ident, fichier + 1302);
                });

        // Version 10: durations in hundredths of an hour, the status chosen by a Boolean, the pre-term
        // teacher's ident at 172 (linked after loading), the first subject.
        {
            auto f = t.FormatAncien(QStringLiteral("TNetProfesseurAvant1100"),
                                    VersionInferieureA(11, 0, 0, 0, 1), 232);
            TeteAnsi(f);
            f.ChaineAnsi(&TArticleProfesseur::NumeroIndividu, 176, 10)
                .Champ(&TArticleProfesseur::TravailEnDemiJournee, 187)
                .Champ(&TArticleProfesseur::MaxHeuresParJour, 196)
                .Champ(&TArticleProfesseur::MaxHeuresMatin, 200)
                .Champ(&TArticleProfesseur::MaxHeuresApresMidi, 204)
                .Champ(&TArticleProfesseur::MaxMatinsTravailles, 212)
                .Champ(&TArticleProfesseur::MaxApresMidisTravailles, 216)
                .Champ(&TArticleProfesseur::JoursLibresGarantis, 220)
                .Champ(&TArticleProfesseur::DemiJoursLibresGarantis, 224)
                .Champ(&TArticleProfesseur::RemplacantPotentiel, 229)
                .RegleLecture(
                    [](TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int, IResultat&) {
                        TArticleProfesseur& a = *reinterpret_cast<TArticleProfesseur*>(memoire);
                        a.QuotiteAnnuelle = DepuisCentiemes(fichier + 188);
                        a.QuotiteService = DepuisCentiemes(fichier + 192);
                        a.MaxHeuresServices = DepuisCentiemes(fichier + 208);
                        a.Statut = ServicesTablesRessources().NumeroStatutDeGenre(table.Base(),
                                                                                  fichier[228] != 0 ? 1 : 0);
                        a.MatierePref = 1;
                        CompleterAncien(table, memoire, false, false);
                    });
        }
        {
            auto f = t.FormatAncien(QStringLiteral("TNetProfesseurAvant1200"),
                                    VersionInferieureA(12, 0, 0, 0, 1), 640);
            Corps648(f);
            f.RegleLecture([](TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int,
                              IResultat&) { Lecture648(table, fichier, memoire); });
        }
        {
            auto f = t.FormatAncien(QStringLiteral("TNetProfesseurAvant1300"),
                                    VersionInferieureA(13, 0, 0, 0, 1), 648);
            Corps648(f);
            f.Champ(&TArticleProfesseur::AccepteSMS, 640);
            f.RegleLecture([](TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int,
                              IResultat&) { Lecture648(table, fichier, memoire); });
        }
        {
            auto f = t.FormatAncien(QStringLiteral("TNetProfesseurAvant1305"),
                                    VersionInferieureA(13, 0, 5, 0, 3), 680);
            Corps752(f);
            f.Champ(&TArticleProfesseur::MatierePref, 656)
                .Champ(&TArticleProfesseur::AccepteSMS, 660)
                .Champ(&TArticleProfesseur::JoursEcourtesMatin, 664)
                .Champ(&TArticleProfesseur::HeuresEcourteesMatin, 668)
                .Champ(&TArticleProfesseur::JoursEcourtesApresMidi, 672)
                .Champ(&TArticleProfesseur::HeuresEcourteesApresMidi, 676)
                .RegleLecture(
                    [](TNetXi& table, const unsigned char*, unsigned char* memoire, int, IResultat&) {
                        MatiereLue(table, memoire);
                        CompleterAncien(table, memoire, false, true);
                    });
        }
        for (const bool avecDemiPension : {false, true}) {
            auto f = avecDemiPension ? t.FormatAncien(QStringLiteral("TNetProfesseurAvant1500"),
                                                      VersionInferieureA(14, 0, 99, 0, 4), 752)
                                     : t.FormatAncien(QStringLiteral("TNetProfesseurAvant1401"),
                                                      VersionInferieureA(14, 0, 0, 0, 1), 744);
            Corps752(f);
            f.ChaineAnsi(&TArticleProfesseur::NomInspecteur, 656, 60)
                .Champ(&TArticleProfesseur::MatierePref, 720)
                .Champ(&TArticleProfesseur::AccepteSMS, 724)
                .Champ(&TArticleProfesseur::JoursEcourtesMatin, 728)
                .Champ(&TArticleProfesseur::HeuresEcourteesMatin, 732)
                .Champ(&TArticleProfesseur::JoursEcourtesApresMidi, 736)
                .Champ(&TArticleProfesseur::HeuresEcourteesApresMidi, 740);
            if (avecDemiPension) f.Champ(&TArticleProfesseur::JoursConcernesDemiPension, 744);
            f.RegleLecture([avecDemiPension](TNetXi& table, const unsigned char*, unsigned char* memoire, int,
                                             IResultat&) {
                MatiereLue(table, memoire);
                CompleterAncien(table, memoire, avecDemiPension, true);
            });
        }

        t.Verificateur<TVerificateurCiviliteDeProfesseur>()
            .Verificateur<TVerificateurDisciplineDeProfesseur>()
            .Verificateur<TVerificateurStatutDeProfesseur>()
            .Verificateur<TVerificateurEtablissementVSDeProfesseur>()
            .Verificateur<TVerificateurMatiereDeProfesseur>()
            .Verificateur<TVerificateurClesUniquesSansTrimDeProfesseur>();
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetProfesseur::TNetProfesseur(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionProfesseur()), inscription_(HandlesProfesseur, this, slot) {}

TNetProfesseur::~TNetProfesseur() = default;

void TNetProfesseur::DebutConversions() {
    TNetTableEntite::DebutConversions();
    if (conversionsProfesseur_++ == 0) identMatiereVideConversions_.reset();
}

void TNetProfesseur::FinConversions() {
    if (conversionsProfesseur_ > 0) --conversionsProfesseur_;
    TNetTableEntite::FinConversions();
}

std::uint32_t TNetProfesseur::ChercherIdentMatiereVide() {
    TNetXi* matieres = Base().TableXi(QStringLiteral("MATIERE"));
    std::uint32_t ident = 0;
    const std::uint32_t vide = ServicesTablesRessources().NumeroParDefaut(Base(), QStringLiteral("MATIERE"));
    if (matieres != nullptr && vide != 0 && matieres->IdentDeNumero(vide, ident)) return ident;
    return 0;
}

std::uint32_t TNetProfesseur::IdentMatiereVideAEcrire() {
    if (conversionsProfesseur_ == 0) return ChercherIdentMatiereVide();
    // Asked for only when a record has no subject.
    if (!identMatiereVideConversions_) identMatiereVideConversions_ = ChercherIdentMatiereVide();
    return *identMatiereVideConversions_;
}

std::unique_ptr<TNetProfesseur> TNetProfesseur::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                           int slot) {
    return PreparerTable(std::make_unique<TNetProfesseur>(base, slot), version);
}

void TNetProfesseur::InitialiserArticleProfesseur(TArticleProfesseur& a) {
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    TServicesTablesRessources& s = ServicesTablesRessources();
    INetBaseTables& base = Base();
    a.NombreDOccurences = 1;
    a.Civilite = s.NumeroParDefaut(base, QStringLiteral("CIVILITE"));
    a.Discipline = s.NumeroParDefaut(base, QStringLiteral("DISCIPLINE"));
    a.QuotiteService = s.QuotiteServiceParDefaut(base);
    a.MaxHeuresServices = TypeDuree(1.0 / 24.0);
    a.MaxMatinsTravailles = 8;
    a.MaxApresMidisTravailles = 8;
    a.Statut = s.NumeroParDefaut(base, QStringLiteral("STATUT"));
    a.MatierePref = s.NumeroParDefaut(base, QStringLiteral("MATIERE"));
    a.HeuresEcourteesMatin = s.PlacesParSequence(base);
    a.HeuresEcourteesApresMidi = a.HeuresEcourteesMatin;
    a.EtablissementVS = 0;
}

void TNetProfesseur::CreerArticlesParDefaut() {
    if (Handle() == nullptr) return;
    if (const auto& creation = CreationProfesseursParDefaut()) {
        creation(*this);
        return;
    }
    const std::uint8_t demiPension = ServicesTablesRessources().JoursDemiPension(Base());
    if (NumeroDeProfesseurParDefaut() == 0) {
        TArticleProfesseur a;
        InitialiserArticleProfesseur(a);
        a.JoursConcernesDemiPension = demiPension;
        std::uint32_t n = 0;
        CreerArticle(a, n);
    }
    if (NumeroDeProfesseurNonDesigne() == 0) {
        TArticleProfesseur a;
        InitialiserArticleProfesseur(a);
        QString nom = Traduire(QStringLiteral("WinProfesseur/NomProfNonDesigné"));
        // Without a translation the name would be empty like the default teacher's, and refused.
        if (nom.isEmpty()) nom = QStringLiteral("NomProfNonDesigné");
        a.Nom = nom;
        a.NombreDOccurences = NombreDOccurencesProfNonDesigne;
        a.JoursConcernesDemiPension = demiPension;
        std::uint32_t n = 0;
        CreerArticle(a, n);
    }
}

bool TNetProfesseur::ProfesseurExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

bool TNetProfesseur::ChercherProfesseurSansNom() {
    Courant().Nom = TypeChaineCourte30{};
    Courant().Prenom = TypeChaineCourte16{};
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetProfesseur::NumeroDeProfesseurParDefaut() {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    return ChercherProfesseurSansNom() ? Handle()->XiNumeroCourant() : 0;
}

std::uint32_t TNetProfesseur::NumeroDeProfesseurNonDesigne() {
    if (Handle() == nullptr) return 0;
    TParcoursXi p;
    Handle()->XiParcoursDebut(p, 0);
    TArticleProfesseur a;
    while (Handle()->XiParcoursSuivant(p, &a))
        if (a.NombreDOccurences == NombreDOccurencesProfNonDesigne && a.Prenom.Longueur == 0) return p.Numero;
    return 0;
}

bool TNetProfesseur::ChercherProfesseurParNomPrenom(const TypeChaineCourte30& nom,
                                                    const TypeChaineCourte16& prenom) {
    Courant().Nom = nom;
    Courant().Prenom = prenom;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetProfesseur::ChercherProfesseurParIdent(std::uint32_t ident) {
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetProfesseur::IdentDeProfesseur(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetProfesseur::NumeroDeProfesseurParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

QString TNetProfesseur::DumpProfesseurCourant(TChampsDump champs, const QString& suffixe, int indentation,
                                              bool avecIdents, bool detail) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("Professeur"), indentation);
    const TArticleProfesseur a = Courant();
    const std::uint32_t numero = Handle()->XiNumeroCourant();
    INetBaseTables& base = Base();
    TServicesTablesRessources& sv = ServicesTablesRessources();
    const auto reference = [&](const QString& table, std::uint32_t n) -> std::uint32_t {
        if (!avecIdents) return n;
        TNetXi* t = base.TableXi(table);
        std::uint32_t ident = 0;
        return t != nullptr && t->IdentDeNumero(n, ident) ? ident : 0;
    };
    const auto duree = [&](TypeDuree d) { return sv.DureeEnChaine(d); };
    if (champs != 0) {
        s += QStringLiteral(" :");
        for (int i = 0; i <= 43; ++i) {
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
                p = QStringLiteral("Prénom = '%1';").arg(a.Prenom.VersChaine());
                break;
            case 4:
                p = QStringLiteral("Abrev. = '%1';").arg(a.AbreviationNom.VersChaine());
                break;
            case 5:
                p = QStringLiteral("Infos = '%1';").arg(a.Infos.VersChaine());
                break;
            case 6:
                p = QStringLiteral("EMail = '%1';").arg(a.Email.VersChaine());
                break;
            case 7:
                p = QStringLiteral("NombreDOccurences = %1;").arg(a.NombreDOccurences);
                break;
            case 8:
                p = QStringLiteral("Civilite = %1;").arg(reference(QStringLiteral("CIVILITE"), a.Civilite));
                break;
            case 9:
                p = QStringLiteral("Discipline = %1;")
                        .arg(reference(QStringLiteral("DISCIPLINE"), a.Discipline));
                break;
            case 10:
                p = QStringLiteral("NumeroIndividu = '%1';").arg(a.NumeroIndividu.VersChaine());
                break;
            case 11:
                p = QStringLiteral("TravailEnDemiJournee = %1;")
                        .arg(TexteBooleenTraduit(a.TravailEnDemiJournee));
                break;
            case 12:
                p = QStringLiteral("QuotiteAnnuelle = %1;").arg(duree(a.QuotiteAnnuelle));
                break;
            case 13:
                p = QStringLiteral("QuotiteService = %1;").arg(duree(a.QuotiteService));
                break;
            case 14:
                p = QStringLiteral("MaxHeuresParJour = %1;").arg(TexteMaxHeures(base, a.MaxHeuresParJour));
                break;
            case 15:
                p = QStringLiteral("MaxHeuresMatin = %1;").arg(TexteMaxHeures(base, a.MaxHeuresMatin));
                break;
            case 16:
                p = QStringLiteral("MaxHeuresApresMidi = %1;")
                        .arg(TexteMaxHeures(base, a.MaxHeuresApresMidi));
                break;
            case 17:
                p = QStringLiteral("MaxHeuresServices = %1;").arg(duree(a.MaxHeuresServices));
                break;
            case 18:
                p = QStringLiteral("MaxMatinsTravailles = %1;")
                        .arg(TexteMaxDemiJournees(a.MaxMatinsTravailles));
                break;
            case 19:
                p = QStringLiteral("MaxApresMidisTravailles = %1;")
                        .arg(TexteMaxDemiJournees(a.MaxApresMidisTravailles));
                break;
            case 20:
                p = QStringLiteral("JoursLibresGarantis = %1;").arg(a.JoursLibresGarantis);
                break;
            case 21:
                p = QStringLiteral("DemiJoursLibresGarantis = %1;").arg(a.DemiJoursLibresGarantis);
                break;
            case 22:
                p = QStringLiteral("OccupationPonderee = %1;").arg(duree(a.OccupationPonderee));
                break;
            case 23:
                p = QStringLiteral("AHE = %1;").arg(duree(a.AHE));
                break;
            case 24:
                p = QStringLiteral("Decharge = %1;").arg(duree(a.Decharge));
                break;
            case 25:
                p = QStringLiteral("DureeRestante = %1;").arg(duree(a.DureeRestante));
                break;
            case 26:
                p = QStringLiteral("EstExtrait = %1;")
                        .arg(TMethodesConversionChaine::BooleenVersChaine(a.EstExtrait));
                break;
            case 27:
                p = QStringLiteral("Statut = %1;")
                        .arg(sv.LibelleReference(base, QStringLiteral("STATUT"), a.Statut));
                break;
            case 28:
                p = QStringLiteral("RemplacantPotentiel = %1;")
                        .arg(TexteBooleenTraduit(a.RemplacantPotentiel));
                break;
            case 29:
                p = QStringLiteral("NombreHeuresP1 = %1;").arg(a.NombreHeuresP1);
                break;
            case 30:
                p = QStringLiteral("DemiJourneesAbsence = %1;").arg(a.DemiJourneesAbsence);
                break;
            case 31:
                p = QStringLiteral("DateNaissance = %1;").arg(TexteDateCourte(a.DateNaissance));
                break;
            case 32:
                p = QStringLiteral("LieuNaissance = %1;").arg(a.LieuNaissance.VersChaine());
                break;
            case 33:
                p = QStringLiteral("Diplome = %1;").arg(a.Diplome.VersChaine());
                break;
            case 34:
                p = QStringLiteral("EtablissementVS = %1;")
                        .arg(a.EtablissementVS == 0
                                 ? QString()
                                 : sv.LibelleReference(base, QStringLiteral("ETABLISSEMENTVS"),
                                                       a.EtablissementVS));
                break;
            case 35:
                p = QStringLiteral("DureeComplementaireService = %1;")
                        .arg(duree(a.DureeComplementaireService));
                break;
            case 36:
                p = QStringLiteral("Commentaire = %1;").arg(a.Commentaire.VersChaine());
                break;
            case 37:
                p = QStringLiteral("Date entrée echelon = %1;").arg(TexteDateCourte(a.DateEntreeEchelon));
                break;
            case 38:
                p = QStringLiteral("Note inspection = %1;").arg(QString::number(a.NoteInspection, 'f', 2));
                break;
            case 39:
                p = QStringLiteral("Nom inspecteur = %1;").arg(a.NomInspecteur.VersChaine());
                break;
            case 40:
                p = QStringLiteral("Numero Insee = %1;").arg(a.NumeroInsee.VersChaine());
                break;
            case 41:
                p = QStringLiteral("Matiere = %1;").arg(reference(QStringLiteral("MATIERE"), a.MatierePref));
                break;
            case 42:
                p = QStringLiteral("AccepteSMS = %1;").arg(TexteBooleenTraduit(a.AccepteSMS));
                break;
            case 43:
                p = QStringLiteral("JoursEcourtes = %1;")
                        .arg(TexteJoursEcourtes(base, a.JoursEcourtesMatin, a.HeuresEcourteesMatin, true) +
                             QLatin1Char('-') +
                             TexteJoursEcourtes(base, a.JoursEcourtesApresMidi, a.HeuresEcourteesApresMidi,
                                                false));
                break;
            default:
                break;
            }
            s += QLatin1Char(' ') + p;
        }
        if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
        if (detail) {
            const struct {
                int champ;
                const char* table;
                std::uint32_t numero;
            } references[] = {{8, "CIVILITE", a.Civilite},
                              {9, "DISCIPLINE", a.Discipline},
                              {27, "STATUT", a.Statut},
                              {34, "ETABLISSEMENTVS", a.EtablissementVS},
                              {41, "MATIERE", a.MatierePref}};
            for (const auto& r : references) {
                if ((champs & ChampDump(r.champ)) == 0) continue;
                if (r.champ == 34 && a.EtablissementVS == 0) continue;
                s += QStringLiteral("\r\n") + sv.DumpReference(base, QString::fromLatin1(r.table), r.numero,
                                                               indentation + 2, avecIdents);
            }
        }
    } else if (!suffixe.isEmpty()) {
        s += QLatin1Char(' ') + suffixe;
    }
    return s;
}

QString TNetProfesseur::DumpProfesseur(std::uint32_t numero, TChampsDump champs, const QString& suffixe,
                                       int indentation, bool avecIdents, bool detail) {
    QString s;
    XiGardeCourant garde(*Handle());
    if (Handle()->XiLire(numero)) {
        s = DumpProfesseurCourant(champs, suffixe, indentation, avecIdents, detail);
    } else {
        s = QStringLiteral("%1Professeur N°%2 inconnu").arg(QString(), indentation).arg(numero);
        if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    }
    return s;
}

IResultat TNetProfesseur::SupprimerProfesseurCourantSurVerification() {
    const std::uint32_t numero = Handle()->XiNumeroCourant();
    const QString dump = DumpProfesseurCourant(ChampDump(0), {}, 0, false, false);
    IResultat r;
    try {
        r = ServicesTablesRessources().SupprimerArticle(*this, numero);
    } catch (const std::exception&) {
        r = std::make_shared<TErreur>(QStringLiteral("Suppression impossible"));
    }
    return std::make_shared<TErreur>((EstEchec(r)
                                          ? QStringLiteral("Suppression impossible pour le Professeur")
                                          : QStringLiteral("Suppression du Professeur")) +
                                     dump);
}

IResultat TNetProfesseur::DecalerDatesArticleCourant(int annees) {
    TArticleProfesseur& a = Courant();
    TDecalageDatesBase::DecalerDate(a.DateNaissance, annees, false);
    TDecalageDatesBase::DecalerDate(a.DateEntreeEchelon, annees, true);
    return ModifierArticleCourant();
}

void TNetProfesseur::AvantModificationArticle(EGenreModification genre, std::uint32_t numero, void* tampon) {
    if (genre == EGenreModification::Suppression)
        ServicesTablesRessources().OublierRessource(Base(), TProfesseur::GenreRessource, numero);
    TNetTableEntite::AvantModificationArticle(genre, numero, tampon);
}

IResultat TNetProfesseur::FaireAvantChargementTable() {
    IResultat r = TNetTableEntite::FaireAvantChargementTable();
    // Version-10 teachers name their status by a Boolean: the statuses must exist first.
    if (FormatLu() == FormatAvant1100Professeur) ServicesTablesRessources().CreerStatutsParDefaut(Base());
    return r;
}

IResultat TNetProfesseur::FaireApresChargementArticle(const unsigned char* fichier, std::uint32_t numero,
                                                      unsigned char* memoire) {
    IResultat r = TNetTableEntite::FaireApresChargementArticle(fichier, numero, memoire);
    if (FormatLu() != FormatAvant1100Professeur || fichier == nullptr) return r;
    const std::uint32_t identGEP = LireU32(fichier + 172);
    if (identGEP == 0) return r;
    const TArticleProfesseur& a = *reinterpret_cast<const TArticleProfesseur*>(memoire);
    const IResultat lien = ServicesTablesRessources().CreerRelationProfesseurGEP(
        Base(), numero, identGEP, a.NumeroIndividu.VersChaine());
    if (!EstEchec(lien)) return r;
    auto erreur = std::make_shared<TErreur>(
        QStringLiteral("Pb dans TNetProfesseurAvant1100.FaireApresChargementArticle"));
    erreur->AjouterResultat(lien);
    return erreur;
}

// ---- Resource class ----

bool TProfesseur::Existe(const TNetProfesseur& table, std::uint32_t numero) {
    return table.ProfesseurExiste(numero);
}

bool TProfesseur::LireArticle(const TNetProfesseur& table, std::uint32_t numero,
                              TArticleProfesseur& article) {
    if (table.Handle() != nullptr && table.LireArticle(numero, article)) return true;
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    return false;
}

bool TProfesseur::NomEtPrenomVides(const TArticleProfesseur& article) {
    return article.Nom.Longueur == 0 && article.Prenom.Longueur == 0;
}

bool TProfesseur::EstNonDesigne(const TNetProfesseur& table, std::uint32_t numero) {
    TArticleProfesseur a;
    LireArticle(table, numero, a);
    return EstNonDesigneArticle(a);
}

bool TProfesseur::EstSansNom(const TNetProfesseur& table, std::uint32_t numero) {
    TArticleProfesseur a;
    LireArticle(table, numero, a);
    return NomEtPrenomVides(a);
}

std::uint32_t TProfesseur::NombreDOccurences(const TNetProfesseur& table, std::uint32_t numero) {
    TArticleProfesseur a;
    return LireArticle(table, numero, a) ? a.NombreDOccurences : 0;
}

bool TProfesseur::ChercherParNomPrenom(TNetProfesseur& table, const TypeChaineCourte30& nom,
                                       const TypeChaineCourte16& prenom, std::uint32_t& numero) {
    numero = 0;
    if (table.Handle() == nullptr) return false;
    TArticleProfesseur cle;
    table.InitialiserArticleProfesseur(cle);
    cle.Nom = nom;
    cle.Prenom = prenom;
    TParcoursXi p;
    table.Handle()->XiParcoursDebutCle(p, 2, &cle);
    TArticleProfesseur a;
    if (!table.Handle()->XiParcoursSuivant(p, &a)) return false;
    if (!a.Nom.Egal(nom) || !a.Prenom.Egal(prenom)) return false;
    numero = p.Numero;
    return true;
}

// ---- Verifiers ----

namespace {

QString DumpNumero(TNetProfesseur& t) {
    return t.DumpProfesseurCourant(ChampDump(0), {}, 0, false, false);
}

} // namespace

TNetProfesseur& TVerificateurReferenceProfesseur::Professeurs() const {
    return static_cast<TNetProfesseur&>(*Table());
}

TVerificateurReferenceProfesseur::TVerificateurReferenceProfesseur()
    : TVerificateurReference(EMomentDump::AvantCorrection) {}

bool TVerificateurReferenceProfesseur::ReferenceCorrecte() {
    return Correct(Professeurs().Courant());
}
QString TVerificateurReferenceProfesseur::TexteErreur() const {
    return NomMessage() + QStringLiteral(" incorrect pour le Professeur ");
}
QString TVerificateurReferenceProfesseur::TexteCorrection() const {
    return QStringLiteral("Correction ") + NomMessage() + QStringLiteral(" pour le Professeur ");
}
QString TVerificateurReferenceProfesseur::DumpErreur() {
    return DumpNumero(Professeurs());
}
QString TVerificateurReferenceProfesseur::DumpCorrection() {
    return DumpNumero(Professeurs());
}
IResultat TVerificateurReferenceProfesseur::EcrireDefaut(std::uint32_t numero, std::uint32_t valeur) {
    return ServicesTablesRessources().ModifierChamp(Professeurs(), numero, Champ(), &valeur, sizeof valeur);
}
IResultat TVerificateurReferenceProfesseur::SupprimerCourant() {
    return Professeurs().SupprimerProfesseurCourantSurVerification();
}

bool TVerificateurCiviliteDeProfesseur::Correct(const TArticleProfesseur& a) {
    return Vivant(QStringLiteral("CIVILITE"), a.Civilite);
}
QString TVerificateurCiviliteDeProfesseur::Champ() const {
    return QStringLiteral("Civilite");
}
QString TVerificateurCiviliteDeProfesseur::NomMessage() const {
    return QStringLiteral("NumeroCivilite");
}
std::uint32_t TVerificateurCiviliteDeProfesseur::Defaut() {
    return ServicesTablesRessources().NumeroParDefaut(Table()->Base(), QStringLiteral("CIVILITE"));
}

bool TVerificateurDisciplineDeProfesseur::Correct(const TArticleProfesseur& a) {
    return Vivant(QStringLiteral("DISCIPLINE"), a.Discipline);
}
QString TVerificateurDisciplineDeProfesseur::Champ() const {
    return QStringLiteral("Discipline");
}
QString TVerificateurDisciplineDeProfesseur::NomMessage() const {
    return QStringLiteral("NumeroDiscipline");
}
std::uint32_t TVerificateurDisciplineDeProfesseur::Defaut() {
    return ServicesTablesRessources().NumeroParDefaut(Table()->Base(), QStringLiteral("DISCIPLINE"));
}

bool TVerificateurStatutDeProfesseur::Correct(const TArticleProfesseur& a) {
    return Vivant(QStringLiteral("STATUT"), a.Statut);
}
QString TVerificateurStatutDeProfesseur::Champ() const {
    return QStringLiteral("Statut");
}
QString TVerificateurStatutDeProfesseur::NomMessage() const {
    return QStringLiteral("NumeroStatut");
}
std::uint32_t TVerificateurStatutDeProfesseur::Defaut() {
    return ServicesTablesRessources().NumeroParDefaut(Table()->Base(), QStringLiteral("STATUT"));
}

bool TVerificateurEtablissementVSDeProfesseur::Correct(const TArticleProfesseur& a) {
    return a.EtablissementVS == 0 || Vivant(QStringLiteral("ETABLISSEMENTVS"), a.EtablissementVS);
}
QString TVerificateurEtablissementVSDeProfesseur::Champ() const {
    return QStringLiteral("EtablissementVS");
}
QString TVerificateurEtablissementVSDeProfesseur::NomMessage() const {
    return QStringLiteral("NumeroEtablissementVS");
}
std::uint32_t TVerificateurEtablissementVSDeProfesseur::Defaut() {
    return 0;
}

bool TVerificateurMatiereDeProfesseur::Correct(const TArticleProfesseur& a) {
    return Vivant(QStringLiteral("MATIERE"), a.MatierePref);
}
QString TVerificateurMatiereDeProfesseur::Champ() const {
    return QStringLiteral("MatierePref");
}
QString TVerificateurMatiereDeProfesseur::NomMessage() const {
    return QStringLiteral("NumeroMatierePref");
}
std::uint32_t TVerificateurMatiereDeProfesseur::Defaut() {
    return ServicesTablesRessources().NumeroParDefaut(Table()->Base(), QStringLiteral("MATIERE"));
}

IResultat TVerificateurClesUniquesSansTrimDeProfesseur::VerifierArticle(TOptionsVerificationArticle&) {
    TNetProfesseur& t = static_cast<TNetProfesseur&>(*Table());
    const TArticleProfesseur& a = t.Courant();
    const QString nom = SansBlancsExterieurs(a.Nom.VersChaine());
    const QString prenom = SansBlancsExterieurs(a.Prenom.VersChaine());
    if (nom == a.Nom.VersChaine() && prenom == a.Prenom.VersChaine()) return {};
    std::uint32_t autre = 0;
    const bool existe =
        TProfesseur::ChercherParNomPrenom(t, TypeChaineCourte30(nom), TypeChaineCourte16(prenom), autre);
    return std::make_shared<TErreur>(
        (existe ? QStringLiteral("Le prof courant existe déjà sans espaces ")
                : QStringLiteral("Le nom ou prenom du prof contient des espaces ")) +
        DumpNumero(t));
}

IResultat
TVerificateurClesUniquesSansTrimDeProfesseur::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetProfesseur& t = static_cast<TNetProfesseur&>(*Table());
    if (options.NombreCorrections != 1) {
        options.Arret = true;
        return t.SupprimerProfesseurCourantSurVerification();
    }
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString dump = DumpNumero(t);
    TArticleProfesseur copie = t.Courant();
    const QString nom = SansBlancsExterieurs(copie.Nom.VersChaine());
    const QString prenom = SansBlancsExterieurs(copie.Prenom.VersChaine());
    copie.Nom = nom;
    copie.Prenom = prenom;
    std::uint32_t autre = 0;
    for (int i = 1; i < 99 && TProfesseur::ChercherParNomPrenom(t, copie.Nom, copie.Prenom, autre); ++i) {
        const QString suffixe = QStringLiteral("_%1").arg(i);
        copie.Nom = nom + suffixe;
        copie.Prenom = prenom + suffixe;
    }
    const IResultat r = ServicesTablesRessources().ModifierArticle(t, numero, &copie);
    t.Handle()->XiLire(numero);
    if (EstEchec(r)) {
        // A refused rename is reported, and the teacher is kept as it is rather than deleted.
        options.Continuer = false;
        auto erreur =
            std::make_shared<TErreur>(QStringLiteral("Correction impossible Nom et prenom pour  ") + dump);
        erreur->AjouterResultat(r);
        return erreur;
    }
    return std::make_shared<TErreur>(QStringLiteral("Correction Nom et prenom pour  ") + dump);
}

// ---- Names, searches and usage ----

bool EstNonDesigneArticle(const TArticleProfesseur& article) {
    return article.Nom.VersChaine() == Traduire(QStringLiteral("WinProfesseur/NomProfNonDesigné"));
}

QString LibelleNomProfesseur(const TArticleProfesseur& a, std::uint8_t format, const QString& civilite) {
    const QString nom = a.Nom.VersChaine();
    const QString prenom = a.Prenom.VersChaine();
    const QString avecBlanc = civilite.isEmpty() ? QString() : civilite + QLatin1Char(' ');
    const auto format2 = [&] { return prenom.isEmpty() ? nom : nom + QLatin1Char(' ') + prenom; };
    const auto format3 = [&] {
        return prenom.isEmpty() ? nom : nom + QLatin1Char(' ') + prenom.left(1).toUpper() + QLatin1Char('.');
    };
    const auto format8 = [&] { return prenom.isEmpty() ? nom : prenom + QLatin1Char(' ') + nom; };
    switch (format) {
    case 0:
        return nom;
    case 1:
        return prenom;
    case 2:
        return format2();
    case 3:
        return format3();
    case 5:
        return avecBlanc + format2();
    case 6:
        return avecBlanc + format3();
    case 7:
        return avecBlanc + nom;
    case 8:
        return format8();
    case 9:
        return avecBlanc + format8();
    case 10:
        return civilite.isEmpty() ? format2()
                                  : format2() + QStringLiteral(" (") + civilite + QLatin1Char(')');
    default:
        return {};
    }
}

QString LibelleArticleProfesseur(INetBaseTables& base, const TArticleProfesseur& article, std::uint8_t format,
                                 bool avecCivilite) {
    const QString civilite =
        avecCivilite
            ? ServicesTablesRessources().LibelleReference(base, QStringLiteral("CIVILITE"), article.Civilite)
            : QString();
    return LibelleNomProfesseur(article, format, civilite);
}

QString LibelleDeProfesseur(const TNetProfesseur& table, std::uint32_t numero, std::uint8_t format,
                            bool avecCivilite) {
    TArticleProfesseur a;
    TProfesseur::LireArticle(table, numero, a);
    return LibelleArticleProfesseur(table.Base(), a, format, avecCivilite);
}

QString LibellesListeProfesseurs(const TNetProfesseur& table, const std::vector<std::uint32_t>& liste,
                                 std::uint8_t format, const QString& separateur, bool avecCivilite) {
    QString s;
    for (std::uint32_t n : liste) {
        const QString libelle = LibelleDeProfesseur(table, n, format, avecCivilite);
        s = s.isEmpty() ? libelle : s + separateur + libelle;
    }
    return s;
}

bool ChercherProfesseurParNomSeul(TNetProfesseur& table, const TypeChaineCourte30& nom) {
    TXi& xi = *table.Handle();
    std::memset(xi.Tampon(), 0, xi.XiTailleArticle());
    const TypeChaineCourte30 cle(SansBlancsExterieurs(nom.VersChaine()));
    table.Courant().Nom = cle;
    xi.XiChercher(2);
    std::uint32_t trouve = 0;
    int nombre = 0;
    for (bool encore = xi.XiStatut() > 0; encore; encore = xi.XiSuivant(2) && xi.XiStatut() > 0) {
        const TArticleProfesseur& a = table.Courant();
        if (!a.Nom.Egal(nom) || a.Prenom.Longueur != 0) break;
        trouve = xi.XiNumeroCourant();
        ++nombre;
    }
    if (nombre != 1) return false;
    xi.XiLire(trouve);
    return true;
}

std::array<TTestUtilisationProfesseur, 32>& TestsUtilisationProfesseur() {
    static std::array<TTestUtilisationProfesseur, 32> tests;
    return tests;
}

namespace {
std::uint32_t dernierMasqueUtilisations = 0;
} // namespace

std::uint32_t UtilisationsProfesseurCourant(TNetProfesseur& table, std::uint32_t demandes) {
    std::uint32_t resultat = 0;
    const TArticleProfesseur a = table.Courant();
    const std::uint32_t numero = table.Handle()->XiNumeroCourant();
    if ((demandes & 1u) != 0 && TProfesseur::NomEtPrenomVides(a)) resultat |= 1u;
    if ((demandes & 2u) != 0 && numero != 0 && numero == table.NumeroDeProfesseurNonDesigne()) resultat |= 2u;
    // Bits 3, 8, 18 and 29 to 31 stand for nothing.
    constexpr std::uint32_t inutilises = (1u << 3) | (1u << 8) | (1u << 18) | 0xE0000000u;
    for (int bit = 2; bit < 32; ++bit) {
        const std::uint32_t masque = 1u << bit;
        if ((demandes & masque) == 0 || (inutilises & masque) != 0) continue;
        const TTestUtilisationProfesseur& test = TestsUtilisationProfesseur()[std::size_t(bit)];
        XiGardeCourant garde(*table.Handle());
        if (test && test(table, numero)) resultat |= masque;
    }
    dernierMasqueUtilisations = resultat;
    return resultat;
}

std::uint32_t DernierMasqueUtilisationsProfesseur() {
    return dernierMasqueUtilisations;
}

std::vector<std::uint32_t> TableauProfesseursDeChamp(TNetProfesseur& table,
                                                     std::uint32_t TArticleProfesseur::*champ,
                                                     std::uint32_t valeur) {
    std::vector<std::uint32_t> numeros;
    table.Handle()->XiPourChaque(
        0,
        [&] {
            numeros.push_back(table.Handle()->XiNumeroCourant());
            return false;
        },
        [&] { return table.Courant().*champ == valeur; }, true);
    return numeros;
}

// ---- Walks of the teachers ----

namespace {

bool Parcourir(TNetProfesseur& t, int numIndex, const std::function<bool()>& filtre,
               const TActionProfesseur& action) {
    if (t.Handle() == nullptr) return false;
    TXi& xi = *t.Handle();
    return xi.XiPourChaque(
        numIndex, [&] { return action(xi.XiNumeroCourant()); }, filtre, true);
}

bool ParcourirDeChamp(TNetProfesseur& t, std::uint32_t TArticleProfesseur::*champ, std::uint32_t valeur,
                      const TActionProfesseur& action) {
    return Parcourir(
        t, 0, [&] { return t.Courant().*champ == valeur; }, action);
}

// The current record of another table of the base; 0 when that table is absent.
std::uint32_t NumeroCourantDe(TNetProfesseur& t, const QString& nom) {
    TNetXi* autre = t.Base().TableXi(nom);
    return autre != nullptr && autre->Handle() != nullptr ? autre->Handle()->XiNumeroCourant() : 0;
}

bool ParcourirDuCourant(TNetProfesseur& t, const QString& nom, std::uint32_t TArticleProfesseur::*champ,
                        const TActionProfesseur& action) {
    TNetXi* autre = t.Base().TableXi(nom);
    if (autre == nullptr || autre->Handle() == nullptr) return false;
    return ParcourirDeChamp(t, champ, NumeroCourantDe(t, nom), action);
}

std::uint32_t CollecterDeChamp(TNetProfesseur& t, std::vector<std::uint32_t>& tableau,
                               std::uint32_t TArticleProfesseur::*champ, std::uint32_t valeur) {
    tableau = TableauProfesseursDeChamp(t, champ, valeur);
    return std::uint32_t(tableau.size());
}

} // namespace

bool ParcourirProfesseurs(TNetProfesseur& t, int numIndex, const TActionProfesseur& action) {
    return Parcourir(t, numIndex, {}, action);
}

bool ParcourirListeDeProfesseurs(TNetProfesseur& t, const std::vector<std::uint32_t>& liste,
                                 const TActionProfesseur& action) {
    if (liste.empty()) return true;
    if (t.Handle() == nullptr) return false;
    XiGardeCourant garde(*t.Handle());
    bool arret = false;
    for (auto it = liste.rbegin(); it != liste.rend(); ++it) {
        if (!t.Handle()->XiLire(*it)) continue;
        if (!action(*it)) break;
        arret = true;
    }
    return arret;
}

bool ParcourirProfesseursDeCivilite(TNetProfesseur& t, std::uint32_t v, const TActionProfesseur& a) {
    return ParcourirDeChamp(t, &TArticleProfesseur::Civilite, v, a);
}
bool ParcourirProfesseursDeDiscipline(TNetProfesseur& t, std::uint32_t v, const TActionProfesseur& a) {
    return ParcourirDeChamp(t, &TArticleProfesseur::Discipline, v, a);
}
bool ParcourirProfesseursDeStatut(TNetProfesseur& t, std::uint32_t v, const TActionProfesseur& a) {
    return ParcourirDeChamp(t, &TArticleProfesseur::Statut, v, a);
}
bool ParcourirProfesseursDEtablissementVS(TNetProfesseur& t, std::uint32_t v, const TActionProfesseur& a) {
    return ParcourirDeChamp(t, &TArticleProfesseur::EtablissementVS, v, a);
}
bool ParcourirProfesseursDeMatierePref(TNetProfesseur& t, std::uint32_t v, const TActionProfesseur& a) {
    return ParcourirDeChamp(t, &TArticleProfesseur::MatierePref, v, a);
}
bool ParcourirProfesseursDeLaDisciplineCourante(TNetProfesseur& t, const TActionProfesseur& a) {
    return ParcourirDuCourant(t, QStringLiteral("DISCIPLINE"), &TArticleProfesseur::Discipline, a);
}
bool ParcourirProfesseursDuStatutCourant(TNetProfesseur& t, const TActionProfesseur& a) {
    return ParcourirDuCourant(t, QStringLiteral("STATUT"), &TArticleProfesseur::Statut, a);
}
bool ParcourirProfesseursDeLEtablissementVSCourant(TNetProfesseur& t, const TActionProfesseur& a) {
    return ParcourirDuCourant(t, QStringLiteral("ETABLISSEMENTVS"), &TArticleProfesseur::EtablissementVS, a);
}
bool ParcourirProfesseursDeLaMatiereCourante(TNetProfesseur& t, const TActionProfesseur& a) {
    return ParcourirDuCourant(t, QStringLiteral("MATIERE"), &TArticleProfesseur::MatierePref, a);
}

bool ProfesseurCourantDeCivilite(TNetProfesseur& t, std::uint32_t v) {
    return t.Courant().Civilite == v;
}
bool ProfesseurCourantDeDiscipline(TNetProfesseur& t, std::uint32_t v) {
    return t.Courant().Discipline == v;
}
bool ProfesseurCourantDeStatut(TNetProfesseur& t, std::uint32_t v) {
    return t.Courant().Statut == v;
}
bool ProfesseurCourantDEtablissementVS(TNetProfesseur& t, std::uint32_t v) {
    return t.Courant().EtablissementVS == v;
}
bool ProfesseurCourantDeMatierePref(TNetProfesseur& t, std::uint32_t v) {
    return t.Courant().MatierePref == v;
}

std::uint32_t TableauProfesseursDeCivilite(TNetProfesseur& t, std::vector<std::uint32_t>& a,
                                           std::uint32_t v) {
    return CollecterDeChamp(t, a, &TArticleProfesseur::Civilite, v);
}
std::uint32_t TableauProfesseursDeDiscipline(TNetProfesseur& t, std::vector<std::uint32_t>& a,
                                             std::uint32_t v) {
    return CollecterDeChamp(t, a, &TArticleProfesseur::Discipline, v);
}
std::uint32_t TableauProfesseursDeStatut(TNetProfesseur& t, std::vector<std::uint32_t>& a, std::uint32_t v) {
    return CollecterDeChamp(t, a, &TArticleProfesseur::Statut, v);
}
std::uint32_t TableauProfesseursDEtablissementVS(TNetProfesseur& t, std::vector<std::uint32_t>& a,
                                                 std::uint32_t v) {
    return CollecterDeChamp(t, a, &TArticleProfesseur::EtablissementVS, v);
}
std::uint32_t TableauProfesseursDeMatierePref(TNetProfesseur& t, std::vector<std::uint32_t>& a,
                                              std::uint32_t v) {
    return CollecterDeChamp(t, a, &TArticleProfesseur::MatierePref, v);
}

bool AjouterProfesseurCourant(TNetProfesseur& t, std::vector<std::uint32_t>& tableau) {
    tableau.push_back(t.Handle()->XiNumeroCourant());
    return false;
}
bool AjouterIndiceProfesseurCourant(TNetProfesseur& t, TypeTableauIndices& indices) {
    indices.AjouterIndice(t.Handle()->XiNumeroCourant());
    return false;
}
bool AjouterRangProfesseurCourant(TNetProfesseur& t, TypeTableauIndices& indices) {
    indices.AjouterIndice(t.Handle()->XiPosition(2));
    return false;
}
bool AjouterRangProfesseurCourantTableau(TNetProfesseur& t, TTableauIndices& indices) {
    indices.Ajouter(t.Handle()->XiPosition(2));
    return false;
}
bool AjouterIndiceProfesseurParcouru(TypeParcoursRessource& parcours) {
    TNetProfesseur* t = ProfesseursBaseCourante();
    if (t != nullptr && t->Handle() != nullptr && parcours.Donnees != nullptr)
        static_cast<TypeTableauIndices*>(parcours.Donnees)->AjouterIndice(t->Handle()->XiNumeroCourant());
    return false;
}

// ---- Records and computed values ----

namespace {

TArticleProfesseur Copie(const TNetProfesseur& t, std::uint32_t numero) {
    TArticleProfesseur a;
    TProfesseur::LireArticle(t, numero, a);
    return a;
}

// The computed fields of the current teacher brought up to date, the record read again.
const TArticleProfesseur& CourantAJour(TNetProfesseur& t) {
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    if (numero != 0) {
        ServicesTablesRessources().ActualiserRessource(t.Base(), TProfesseur::GenreRessource, numero);
        t.Handle()->XiLire(numero);
    }
    return t.Courant();
}

// The text of the current-record routine for record `numero`, the position preserved; "" when absent.
QString DeProfesseur(TNetProfesseur& t, std::uint32_t numero, QString (*courant)(TNetProfesseur&)) {
    if (t.Handle() == nullptr || !t.Handle()->XiExiste(numero)) return {};
    XiGardeCourant garde(*t.Handle());
    t.Handle()->XiLire(numero);
    return courant(t);
}

QString Duree(TypeDuree d) {
    return ServicesTablesRessources().DureeEnChaine(d);
}
QString Reference(TNetProfesseur& t, const char* table, std::uint32_t numero) {
    return ServicesTablesRessources().LibelleReference(t.Base(), QString::fromLatin1(table), numero);
}
QString Paire(const QString& a, const QString& b) {
    return a + QLatin1Char('-') + b;
}

} // namespace

std::uint32_t NumeroMatierePrefDeProfesseur(const TNetProfesseur& t, std::uint32_t numero) {
    return Copie(t, numero).MatierePref;
}
bool EstRemplacantPotentiel(const TNetProfesseur& t, std::uint32_t numero) {
    return Copie(t, numero).RemplacantPotentiel;
}
bool ProfesseurCourantMultiple(TNetProfesseur& t) {
    return t.Courant().NombreDOccurences > 1;
}
bool NomProfesseurCourantVide(TNetProfesseur& t) {
    return TProfesseur::NomEtPrenomVides(t.Courant());
}
bool ProfesseurCourantNonDesigne(TNetProfesseur& t) {
    return EstNonDesigneArticle(t.Courant());
}

TypeDuree ServiceAAffecter(TNetProfesseur& t, std::uint32_t numero) {
    if (t.Handle() == nullptr || !t.Handle()->XiExiste(numero)) return TypeDuree(0.0);
    ServicesTablesRessources().ActualiserRessource(t.Base(), TProfesseur::GenreRessource, numero);
    const TArticleProfesseur a = Copie(t, numero);
    const TypeDuree d = a.QuotiteService - a.QuotiteServiceRendu - a.AHE - a.Decharge;
    return d.Valeur > 0 ? d : TypeDuree(0.0);
}
TypeDuree OccupationPondereeProfesseurCourant(TNetProfesseur& t) {
    return CourantAJour(t).OccupationPonderee;
}
TypeDuree AHEProfesseurCourant(TNetProfesseur& t) {
    return CourantAJour(t).AHE;
}
TypeDuree DechargeProfesseurCourant(TNetProfesseur& t) {
    return CourantAJour(t).Decharge;
}
std::uint32_t DemiJourneesAbsenceProfesseurCourant(TNetProfesseur& t) {
    return CourantAJour(t).DemiJourneesAbsence;
}

// ---- Names ----

QString NomProfesseurCourant(TNetProfesseur& t) {
    return t.Courant().Nom.VersChaine();
}
QString PrenomProfesseurCourant(TNetProfesseur& t) {
    return t.Courant().Prenom.VersChaine();
}
QString NomDeProfesseur(TNetProfesseur& t, std::uint32_t numero) {
    return DeProfesseur(t, numero, NomProfesseurCourant);
}
QString PrenomDeProfesseur(TNetProfesseur& t, std::uint32_t numero) {
    return DeProfesseur(t, numero, PrenomProfesseurCourant);
}
QString LibelleProfesseurCourant(TNetProfesseur& t, std::uint8_t format) {
    return LibelleArticleProfesseur(t.Base(), t.Courant(), format, true);
}
QString LibellesDeProfesseurs(TNetProfesseur& t, const std::vector<std::uint32_t>& liste, std::uint8_t format,
                              int numIndex) {
    if (t.Handle() == nullptr) return {};
    std::vector<std::pair<std::uint32_t, std::uint32_t>> tries; // (position, number)
    for (std::uint32_t n : liste)
        tries.emplace_back(t.Handle()->XiPositionNumero(n, numIndex), n);
    std::stable_sort(tries.begin(), tries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList libelles;
    for (const auto& [position, n] : tries)
        libelles << LibelleDeProfesseur(t, n, format, true);
    return libelles.join(QStringLiteral(", "));
}
QString QuotiteServiceRenduTexte(const TNetProfesseur& t, std::uint32_t numero) {
    if (!TProfesseur::Existe(t, numero)) return {};
    return Duree(Copie(t, numero).QuotiteServiceRendu);
}

// ---- Field texts ----

QString AbreviationNomProfesseurCourant(TNetProfesseur& t) {
    return t.Courant().AbreviationNom.VersChaine();
}
QString AbreviationNomDeProfesseur(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, AbreviationNomProfesseurCourant);
}
QString InfosProfesseurCourant(TNetProfesseur& t) {
    return t.Courant().Infos.VersChaine();
}
QString InfosDeProfesseur(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, InfosProfesseurCourant);
}
QString EmailProfesseurCourant(TNetProfesseur& t) {
    return t.Courant().Email.VersChaine();
}
QString EmailDeProfesseur(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, EmailProfesseurCourant);
}
QString NombreDOccurencesProfesseurCourantTexte(TNetProfesseur& t) {
    return QString::number(t.Courant().NombreDOccurences);
}
QString CiviliteProfesseurCourant(TNetProfesseur& t) {
    return Reference(t, "CIVILITE", t.Courant().Civilite);
}
QString CiviliteDeProfesseur(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, CiviliteProfesseurCourant);
}
QString LibelleDisciplineProfesseurCourant(TNetProfesseur& t) {
    return Reference(t, "DISCIPLINE", t.Courant().Discipline);
}
QString LibelleDisciplineDeProfesseur(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, LibelleDisciplineProfesseurCourant);
}
QString NomDisciplineProfesseurCourant(TNetProfesseur& t) {
    TNetDiscipline* d = TableDiscipline(t.Base());
    return d != nullptr ? d->NomDeDiscipline(t.Courant().Discipline) : QString();
}
QString NumeroIndividuProfesseurCourant(TNetProfesseur& t) {
    return t.Courant().NumeroIndividu.VersChaine();
}
QString TravailEnDemiJourneeProfesseurCourant(TNetProfesseur& t) {
    return TexteBooleenTraduit(t.Courant().TravailEnDemiJournee);
}
QString QuotiteAnnuelleProfesseurCourant(TNetProfesseur& t) {
    return Duree(t.Courant().QuotiteAnnuelle);
}
QString QuotiteAnnuelleDeProfesseur(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, QuotiteAnnuelleProfesseurCourant);
}
QString QuotiteServiceProfesseurCourant(TNetProfesseur& t) {
    return Duree(t.Courant().QuotiteService);
}
QString QuotiteServiceDeProfesseur(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, QuotiteServiceProfesseurCourant);
}
QString ServiceHorsDechargeProfesseurCourant(TNetProfesseur& t) {
    const TypeDuree decharge = DechargeProfesseurCourant(t);
    const TypeDuree quotite = t.Courant().QuotiteService;
    if (quotite.Valeur < decharge.Valeur) return {};
    return Duree(quotite - decharge);
}
QString MaxHeuresParJourProfesseurCourant(TNetProfesseur& t) {
    return TexteMaxHeures(t.Base(), t.Courant().MaxHeuresParJour);
}
QString MaxHeuresMatinProfesseurCourant(TNetProfesseur& t) {
    return TexteMaxHeures(t.Base(), t.Courant().MaxHeuresMatin);
}
QString MaxHeuresApresMidiProfesseurCourant(TNetProfesseur& t) {
    return TexteMaxHeures(t.Base(), t.Courant().MaxHeuresApresMidi);
}
QString MaxHeuresProfesseurCourant(TNetProfesseur& t) {
    return Paire(Paire(MaxHeuresParJourProfesseurCourant(t), MaxHeuresMatinProfesseurCourant(t)),
                 MaxHeuresApresMidiProfesseurCourant(t));
}
QString MaxHeuresDeProfesseur(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, MaxHeuresProfesseurCourant);
}
QString MaxHeuresServicesProfesseurCourant(TNetProfesseur& t) {
    return Duree(t.Courant().MaxHeuresServices);
}
QString MaxHeuresServicesDeProfesseur(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, MaxHeuresServicesProfesseurCourant);
}
QString MaxMatinsTravaillesProfesseurCourant(TNetProfesseur& t) {
    return TexteMaxDemiJournees(t.Courant().MaxMatinsTravailles);
}
QString MaxApresMidisTravaillesProfesseurCourant(TNetProfesseur& t) {
    return TexteMaxDemiJournees(t.Courant().MaxApresMidisTravailles);
}
QString MaxDemiJourneesProfesseurCourant(TNetProfesseur& t) {
    return Paire(MaxMatinsTravaillesProfesseurCourant(t), MaxApresMidisTravaillesProfesseurCourant(t));
}
QString MaxDemiJourneesDeProfesseur(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, MaxDemiJourneesProfesseurCourant);
}
QString JoursLibresGarantisProfesseurCourant(TNetProfesseur& t) {
    return QString::number(t.Courant().JoursLibresGarantis);
}
QString DemiJoursLibresGarantisProfesseurCourant(TNetProfesseur& t) {
    return QString::number(t.Courant().DemiJoursLibresGarantis);
}
QString LibresGarantisProfesseurCourant(TNetProfesseur& t) {
    return Paire(JoursLibresGarantisProfesseurCourant(t), DemiJoursLibresGarantisProfesseurCourant(t));
}
QString LibresGarantisDeProfesseur(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, LibresGarantisProfesseurCourant);
}
QString OccupationPondereeProfesseurCourantTexte(TNetProfesseur& t) {
    return Duree(OccupationPondereeProfesseurCourant(t));
}
QString OccupationPondereeDeProfesseurTexte(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, OccupationPondereeProfesseurCourantTexte);
}
QString AHEProfesseurCourantTexte(TNetProfesseur& t) {
    return Duree(AHEProfesseurCourant(t));
}
QString AHEDeProfesseurTexte(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, AHEProfesseurCourantTexte);
}
QString DechargeProfesseurCourantTexte(TNetProfesseur& t) {
    return Duree(DechargeProfesseurCourant(t));
}
QString DechargeDeProfesseurTexte(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, DechargeProfesseurCourantTexte);
}
QString DureeRestanteProfesseurCourant(TNetProfesseur& t) {
    return Duree(t.Courant().DureeRestante);
}
QString StatutProfesseurCourant(TNetProfesseur& t) {
    return Reference(t, "STATUT", t.Courant().Statut);
}
QString StatutDeProfesseur(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, StatutProfesseurCourant);
}
QString RemplacantPotentielProfesseurCourant(TNetProfesseur& t) {
    return TexteBooleenTraduit(t.Courant().RemplacantPotentiel);
}
QString NombreHeuresP1ProfesseurCourant(TNetProfesseur& t) {
    return QString::number(t.Courant().NombreHeuresP1);
}
QString DemiJourneesAbsenceProfesseurCourantTexte(TNetProfesseur& t) {
    return QString::number(DemiJourneesAbsenceProfesseurCourant(t));
}
QString DemiJourneesAbsenceDeProfesseurTexte(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, DemiJourneesAbsenceProfesseurCourantTexte);
}
QString DateNaissanceProfesseurCourant(TNetProfesseur& t) {
    return TexteDateCourte(t.Courant().DateNaissance);
}
QString DateNaissanceDeProfesseur(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, DateNaissanceProfesseurCourant);
}
QString LieuNaissanceProfesseurCourant(TNetProfesseur& t) {
    return t.Courant().LieuNaissance.VersChaine();
}
QString LieuNaissanceDeProfesseur(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, LieuNaissanceProfesseurCourant);
}
QString DiplomeProfesseurCourant(TNetProfesseur& t) {
    return t.Courant().Diplome.VersChaine();
}
QString EtablissementVSProfesseurCourant(TNetProfesseur& t) {
    const std::uint32_t e = t.Courant().EtablissementVS;
    return e == 0 ? QString() : Reference(t, "ETABLISSEMENTVS", e);
}
QString DureeComplementaireServiceProfesseurCourant(TNetProfesseur& t) {
    return Duree(t.Courant().DureeComplementaireService);
}
QString CommentaireProfesseurCourant(TNetProfesseur& t) {
    return t.Courant().Commentaire.VersChaine();
}
QString NoteInspectionProfesseurCourant(TNetProfesseur& t) {
    const double note = t.Courant().NoteInspection;
    if (!std::isfinite(note)) return QString::number(note);
    // Six significant digits: beyond six digits before the point the fixed form cannot hold them.
    const double absolue = std::fabs(note);
    const int chiffresEntiers = absolue < 1.0 ? 1 : int(std::floor(std::log10(absolue))) + 1;
    if (chiffresEntiers > 6) return QString::number(note, 'E', 5);
    const int decimales = std::min(2, 6 - chiffresEntiers);
    const double arrondi = QString::number(note, 'f', decimales).toDouble();
    return QString::number(arrondi, 'f', 2);
}
QString NomInspecteurProfesseurCourant(TNetProfesseur& t) {
    return t.Courant().NomInspecteur.VersChaine();
}
QString DateEntreeEchelonProfesseurCourant(TNetProfesseur& t) {
    return TexteDateCourte(t.Courant().DateEntreeEchelon);
}
QString DateEntreeEchelonDeProfesseur(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, DateEntreeEchelonProfesseurCourant);
}
QString NumeroInseeProfesseurCourant(TNetProfesseur& t) {
    return t.Courant().NumeroInsee.VersChaine();
}
QString MatierePrefProfesseurCourant(TNetProfesseur& t) {
    return Reference(t, "MATIERE", t.Courant().MatierePref);
}
QString MatierePrefDeProfesseur(TNetProfesseur& t, std::uint32_t n) {
    return DeProfesseur(t, n, MatierePrefProfesseurCourant);
}
QString AccepteSMSProfesseurCourant(TNetProfesseur& t) {
    return TexteBooleenTraduit(t.Courant().AccepteSMS);
}
QString JoursEcourtesMatinProfesseurCourant(TNetProfesseur& t) {
    const TArticleProfesseur& a = t.Courant();
    return TexteJoursEcourtes(t.Base(), a.JoursEcourtesMatin, a.HeuresEcourteesMatin, true);
}
QString JoursEcourtesApresMidiProfesseurCourant(TNetProfesseur& t) {
    const TArticleProfesseur& a = t.Courant();
    return TexteJoursEcourtes(t.Base(), a.JoursEcourtesApresMidi, a.HeuresEcourteesApresMidi, false);
}
QString JoursEcourtesProfesseurCourant(TNetProfesseur& t) {
    return Paire(JoursEcourtesMatinProfesseurCourant(t), JoursEcourtesApresMidiProfesseurCourant(t));
}

std::uint32_t NumeroDeProfesseurParDefautDe(INetBaseTables& base) {
    auto* profs = dynamic_cast<TNetProfesseur*>(base.TableXi(QStringLiteral("PROFESSEUR")));
    return profs != nullptr ? profs->NumeroDeProfesseurParDefaut() : 0;
}
