#include "EcoleDemo.h"

#include "core/ResultatParCode.h"
#include "database/BasesOuvertes.h"
#include "database/NetBase.h"
#include "database/OrdreReseau.h"
#include "database/OrdresTable.h"
#include "model/ecole/AffectationsInfosBase.h"
#include "model/ecole/InfosBase.h"
#include "model/ecole/OrdresZEF_Classe.h"
#include "model/ecole/OrdresZEF_Etablissement.h"
#include "model/ecole/ParametresInfosGestionsElevesZEF.h"
#include "model/ecole/WinCalendrier.h"
#include "model/ecole/WinClasse.h"
#include "model/ecole/WinEtablissement.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/OrdresZEF_Eleve.h"
#include "model/eleves/WinEleve.h"
#include "model/eleves/WinMotifSortie.h"
#include "model/eleves/WinPays.h"
#include "model/eleves/WinProvenance.h"
#include "model/eleves/WinRegime.h"
#include "model/eleves/WinRegimeSortie.h"
#include "model/eleves/WinStatutEleve.h"
#include "model/eleves/WinVille.h"
#include "model/personnel/OrdresZEF_Professeur.h"
#include "model/previsionnel/OrdresZEF_MEF.h"
#include "model/previsionnel/OrdresZEF_Niveau.h"
#include "model/previsionnel/WinMEF.h"
#include "model/previsionnel/WinNiveau.h"
#include "model/ressources/OrdresZEF_Discipline.h"
#include "model/ressources/OrdresZEF_Matiere.h"
#include "model/ressources/OrdresZEF_PartieDeClasse.h"
#include "model/ressources/WinDiscipline.h"
#include "model/ressources/WinMatiere.h"
#include "model/ressources/WinPartieDeClasse.h"
#include "model/ressources/WinPartition.h"
#include "model/ressources/WinRelationRessourceEleve.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

namespace {

const char* const NomsDemo[] = {
    "MARTIN",   "BERNARD", "THOMAS",   "PETIT",    "ROBERT",   "RICHARD",  "DURAND",  "DUBOIS",
    "MOREAU",   "LAURENT", "SIMON",    "MICHEL",   "LEFÈVRE",  "LEROY",    "ROUX",    "DAVID",
    "BERTRAND", "MOREL",   "FOURNIER", "GIRARD",   "N'DIAYE",  "DA SILVA", "ÇELIK",   "O'BRIEN",
    "BONNET",   "DUPONT",  "LAMBERT",  "FONTAINE", "ROUSSEAU", "VINCENT",  "MULLER",  "LEFEBVRE",
    "FAURE",    "ANDRÉ",   "MERCIER",  "BLANC",    "GUÉRIN",   "BOYER",    "GARNIER", "CHEVALIER"};
const char* const PrenomsDemo[] = {"Léa",  "Hugo",   "Chloé",  "Louis", "Emma",   "Gabriel", "Inès",  "Jules",
                                   "Zoé",  "Noé",    "Anaïs",  "Théo",  "Maëlys", "Raphaël", "Jade",  "Adam",
                                   "Lina", "Éloïse", "Arthur", "Manon", "Nathan", "Camille", "Lucas", "Sarah",
                                   "Tom",  "Alice",  "Ethan",  "Rose",  "Mathis", "Louise"};
// Disciplines (8 characters at most) and their subjects: code, label.
struct TMatiereDemo {
    const char* Discipline;
    const char* Code;
    const char* Libelle;
};
const TMatiereDemo MatieresDemo[] = {
    {"LETTRES", "FRANC", "Français"},
    {"MATHS", "MATHS", "Mathématiques"},
    {"HIST-GEO", "HIGEO", "Histoire-géographie"},
    {"HIST-GEO", "EMC", "Enseignement moral et civique"},
    {"LANGUES", "ANG1", "Anglais LV1"},
    {"LANGUES", "ESP2", "Espagnol LV2"},
    {"LANGUES", "ALL2", "Allemand LV2"},
    {"SCIENCES", "SVT", "Sciences de la vie et de la Terre"},
    {"SCIENCES", "PHCH", "Physique-chimie"},
    {"SCIENCES", "TECHN", "Technologie"},
    {"ARTS", "ARTPL", "Arts plastiques"},
    {"ARTS", "MUSIQ", "Éducation musicale"},
    {"EPS", "EPS", "Éducation physique et sportive"},
    {"LETTRES", "LATIN", "Latin"},
    {"LETTRES", "GREC", "Grec ancien"},
    {"LANGUES", "ITA2", "Italien LV2"},
    {"LANGUES", "ANGEU", "Anglais européen"},
    {"SCIENCES", "INFO", "Informatique"},
    {"VIE-SCO", "VIESC", "Vie de classe"},
    {"VIE-SCO", "AP", "Accompagnement personnalisé"},
    {"LETTRES", "CHORA", "Chorale"},
    {"ARTS", "THEAT", "Théâtre"},
    {"SCIENCES", "ASTRO", "Atelier d'astronomie"},
    {"EPS", "ASSPO", "Association sportive"},
    {"VIE-SCO", "DEVFA", "Devoirs faits"},
    {"HIST-GEO", "PATRI", "Patrimoine local"},
};
const char* const VillesDemo[][2] = {
    {"Besançon", "25"}, {"Dole", "39"},        {"Lons-le-Saunier", "39"}, {"Pontarlier", "25"},
    {"Vesoul", "70"},   {"Montbéliard", "25"}, {"Ornans", "25"},          {"Baume-les-Dames", "25"},
    {"Morteau", "25"},  {"Champagnole", "39"}};
const char* const PaysDemo[][2] = {{"France", "Française"},    {"Italie", "Italienne"},
                                   {"Sénégal", "Sénégalaise"}, {"Turquie", "Turque"},
                                   {"Portugal", "Portugaise"}, {"Maroc", "Marocaine"}};

double JourDemo(int a, int m, int j) {
    return double(QDate(1899, 12, 30).daysTo(QDate(a, m, j)));
}

[[noreturn]] void Refuser(const QString& Quoi, const IResultat& Resultat = {}) {
    if (Resultat) throw EResultat(Resultat);
    throw EResultat(QStringLiteral("École de démonstration : %1 refusé").arg(Quoi));
}

std::uint32_t CreerDemo(std::unique_ptr<TOrdreDBReseauCreation> Ordre, const QString& Quoi) {
    const std::uint32_t n = ExecuterEtRetourner(std::move(Ordre), false);
    if (n == 0) Refuser(Quoi);
    return n;
}

template <class T, class A> std::uint32_t CreerSurModeleDemo(T& Table, const A& Modele, const QString& Quoi) {
    return CreerDemo(Table.Ordres().CreerSurModele(Modele, ModeFaire), Quoi);
}

template <class T> std::uint32_t CreerListeDemo(T& Table, const QString& Libelle) {
    typename T::TArticle a{};
    T::InitialiserArticle(a);
    a.LibelleLong = Libelle;
    return CreerSurModeleDemo(Table, a, Libelle);
}

template <class T> T& TableDemo(THandlesTable<T>& Handles, int Slot) {
    T* t = TableDeSlot(Handles, Slot);
    if (t == nullptr) throw std::logic_error("école de démonstration : une table de la base manque");
    return *t;
}

// The partitions are declared records without orders of their own: the generic creation of the
// declared table checks their class reference.
std::uint32_t CreerPartitionDemo(TNetPartition& Table, std::uint32_t Classe, const QString& Nom) {
    TArticlePartition p{};
    p.Nom = Nom;
    p.Classe = Classe;
    p.CouleurParties = CouleurPartitionPaire;
    TOrdresTable<TArticlePartition> ordres(Table, std::make_shared<TReglesOrdresTable>());
    return CreerDemo(ordres.CreerSurModele(p, ModeFaire), Nom);
}

} // namespace

TEcoleDemo GenererEcoleDemo(const TTaillesEcoleDemo& Tailles) {
    const int slot = NumeroBaseCourante();
    TAleaDemo alea(Tailles.Graine);
    TEcoleDemo e;

    // The establishment and the school year.
    TNetEtablissement& etablissements = TableDemo(HandlesEtablissement, slot);
    if (!etablissements.ChercherEtablissementPrincipal()) Refuser(QStringLiteral("établissement principal"));
    {
        TArticleEtablissement m = etablissements.Courant();
        m.Nom = QStringLiteral("Collège Victor Hugo");
        m.Adresse = QStringLiteral("12 rue des Écoles");
        m.CP = QStringLiteral("25000");
        m.Ville = QStringLiteral("Besançon");
        m.Academie = QStringLiteral("Besançon");
        m.Departement = QStringLiteral("Doubs");
        m.NumeroRNE = QStringLiteral("0250001A");
        m.TelSecretariat = QStringLiteral("03 81 00 00 00");
        ExecuterEtLiberer(
            std::make_unique<TOrdreModifierEtablissementSurModele>(etablissements, m, ModeFaire));
    }
    TypeInfosBase& infos = InfosBaseDeSlot(slot);
    AffecterPremiereDate(infos, JourDemo(2025, 9, 1));
    AffecterDerniereDate(infos, JourDemo(2026, 7, 4));
    AffecterCommentaireBase(infos, QStringLiteral("École de démonstration"));
    // No half-board on Wednesday, whose afternoon is free.
    AffecterJourDemiPension(infos, 2, false);
    AffecterDemiJourLibre(infos, 1, 2, true);
    AffecterGererEleves(infos.InfosGestionEleves, true);
    // The year in terms, the calendar of rank 1. Calendars have no orders of their own yet: the generic
    // creation of the declared table.
    {
        TNetCalendrier& calendriers = TableDemo(HandlesCalendrier, slot);
        TArticleCalendrier c{};
        TNetCalendrier::InitialiserArticleCalendrier(c);
        c.Libelle = QStringLiteral("Trimestres");
        c.ModeleCalendrier = 0;
        c.Rang = 1;
        const TOrdresTable<TArticleCalendrier> ordres(calendriers, std::make_shared<TReglesOrdresTable>());
        CreerDemo(ordres.CreerSurModele(c, ModeFaire), QStringLiteral("Trimestres"));
    }

    // Levels, disciplines and subjects.
    TNetNiveau& niveaux = TableDemo(HandlesNiveau, slot);
    const char* const nomsNiveaux[] = {"6ème", "5ème", "4ème", "3ème"};
    for (const char* n : nomsNiveaux) {
        const QString libelle = QString::fromUtf8(n);
        // A new base may already hold the built-in level of that label.
        std::uint32_t numero = 0;
        for (std::uint32_t k : niveaux.TousLesNumeros())
            if (niveaux.Article(k).Libelle.VersChaine().compare(libelle, Qt::CaseInsensitive) == 0)
                numero = k;
        if (numero == 0)
            numero = CreerDemo(std::make_unique<TOrdreCreerNiveau>(niveaux, libelle, ModeFaire), libelle);
        e.Niveaux.push_back(numero);
    }
    TNetDiscipline& disciplines = TableDemo(HandlesDiscipline, slot);
    TNetMatiere& matieres = TableDemo(HandlesMatiere, slot);
    std::map<QString, std::uint32_t> parDiscipline;
    const int nombreMatieres = std::min<int>(Tailles.Matieres, int(std::size(MatieresDemo)));
    for (int i = 0; i < nombreMatieres; ++i) {
        const TMatiereDemo& d = MatieresDemo[i];
        const QString discipline = QString::fromUtf8(d.Discipline);
        auto it = parDiscipline.find(discipline);
        if (it == parDiscipline.end()) {
            const std::uint32_t n = CreerDemo(
                std::make_unique<TOrdreCreerDiscipline>(disciplines, discipline, ModeFaire), discipline);
            it = parDiscipline.emplace(discipline, n).first;
            e.Disciplines.push_back(n);
        }
        const QString code = QString::fromUtf8(d.Code);
        const std::uint32_t m = CreerDemo(
            std::make_unique<TOrdreCreerMatiere>(matieres, code, QString::fromUtf8(d.Libelle), ModeFaire),
            code);
        ExecuterSurArticle(OrdreModifierDisciplineMatiere(matieres, it->second, ModeFaire), m);
        e.Matieres.push_back(m);
    }

    // Teachers.
    TNetProfesseur& professeurs = TableDemo(HandlesProfesseur, slot);
    std::set<std::pair<QString, QString>> nomsProfesseurs;
    for (int i = 0; i < Tailles.Professeurs; ++i) {
        // A name and first name not given yet; double-barrelled names once the simple pairs grow scarce.
        QString nom, prenom;
        do {
            nom = QString::fromUtf8(alea.Parmi(NomsDemo));
            if (nomsProfesseurs.size() >= 400)
                nom += QStringLiteral("-") + QString::fromUtf8(alea.Parmi(NomsDemo));
            prenom = QString::fromUtf8(alea.Parmi(PrenomsDemo));
        } while (!nomsProfesseurs.insert({nom, prenom}).second);
        e.Professeurs.push_back(CreerDemo(
            std::make_unique<TOrdreCreerProfesseur>(professeurs, nom, prenom, false, ModeFaire), nom));
    }

    // Classes with their level; every class has a partition in halves, one class in three a language
    // partition too.
    TNetClasse& classes = TableDemo(HandlesClasse, slot);
    TNetPartition& partitions = TableDemo(HandlesPartition, slot);
    TNetPartieDeClasse& parties = TableDemo(HandlesPartieDeClasse, slot);
    std::map<std::uint32_t, std::vector<std::vector<std::uint32_t>>> partiesParClasse;
    for (int i = 0; i < Tailles.Classes; ++i) {
        const int niveau = i % 4;
        // "6A" .. "3Z", then "6A1" .. for the large schools of the benchmarks.
        const int rang = i / 4;
        QString nom = QStringLiteral("%1%2").arg(6 - niveau).arg(QChar(u'A' + rang % 26));
        if (rang >= 26) nom += QString::number(rang / 26);
        const std::uint32_t c = CreerDemo(std::make_unique<TOrdreCreerClasse>(classes, nom, ModeFaire), nom);
        ExecuterSurArticle(
            std::make_unique<TOrdreModifierClasse>(
                classes, ModificationNiveauClasse(e.Niveaux[std::size_t(niveau)], false), ModeFaire),
            c);
        e.Classes.push_back(c);
        std::vector<std::vector<const char*>> decoupages = {{"G1", "G2"}};
        if (i % 3 == 0) decoupages.push_back({"ALL", "ESP", "ITA"});
        const char* const nomsPartitions[] = {"Moitiés", "Langues"};
        for (std::size_t k = 0; k < decoupages.size(); ++k) {
            const std::uint32_t p = CreerPartitionDemo(partitions, c, QString::fromUtf8(nomsPartitions[k]));
            e.Partitions.push_back(p);
            std::vector<std::uint32_t> deLaPartition;
            for (const char* suffixe : decoupages[k]) {
                const QString nomPartie = QStringLiteral("%1 %2").arg(nom, QString::fromLatin1(suffixe));
                const std::uint32_t n = CreerDemo(
                    std::make_unique<TOrdreCreerPartieDeClasse>(parties, nomPartie, c, p, false, ModeFaire),
                    nomPartie);
                deLaPartition.push_back(n);
                e.PartiesDeClasse.push_back(n);
            }
            partiesParClasse[c].push_back(std::move(deLaPartition));
        }
    }

    // The students' reference data.
    TNetVille& villes = TableDemo(HandlesVille, slot);
    for (const auto& v : VillesDemo) {
        TArticleVille a{};
        TNetVille::InitialiserArticleVille(a);
        a.Libelle = QString::fromUtf8(v[0]);
        a.CodeDepartement = QString::fromLatin1(v[1]);
        e.Villes.push_back(CreerSurModeleDemo(villes, a, a.Libelle.VersChaine()));
    }
    TNetPays& pays = TableDemo(HandlesPays, slot);
    for (const auto& p : PaysDemo) {
        TArticlePays a{};
        a.Nom = QString::fromUtf8(p[0]);
        a.Nationalite = QString::fromUtf8(p[1]);
        e.Pays.push_back(CreerSurModeleDemo(pays, a, a.Nom.VersChaine()));
    }
    std::vector<std::uint32_t> mefs, statuts, provenances, motifs, regimes, regimesSortie;
    TNetMEF& tableMEF = TableDemo(HandlesMEF, slot);
    const char* const codesMEF[][2] = {
        {"10010012110", "6EME"}, {"10110001110", "5EME"}, {"10210001110", "4EME"}, {"10310019110", "3EME"}};
    for (const auto& m : codesMEF)
        mefs.push_back(
            CreerDemo(OrdreCreerMEF(tableMEF, QString::fromLatin1(m[0]), QString(), QString::fromLatin1(m[1]),
                                    QString::fromLatin1(m[1]), true, ModeFaire),
                      QString::fromLatin1(m[0])));
    for (const char* s : {"Scolaire", "Apprenti"})
        statuts.push_back(CreerListeDemo(TableDemo(HandlesStatutEleve, slot), QString::fromLatin1(s)));
    for (const char* s : {"Même établissement", "Autre collège", "École primaire"})
        provenances.push_back(CreerListeDemo(TableDemo(HandlesProvenance, slot), QString::fromUtf8(s)));
    for (const char* s : {"Déménagement", "Orientation"})
        motifs.push_back(CreerListeDemo(TableDemo(HandlesMotifSortie, slot), QString::fromUtf8(s)));
    TNetEleve& eleves = TableDemo(HandlesEleve, slot);
    regimes.push_back(eleves.NumeroDeRegimeParDefaut());
    regimes.push_back(CreerListeDemo(TableDemo(HandlesRegime, slot), QStringLiteral("Demi-pensionnaire")));
    regimes.push_back(CreerListeDemo(TableDemo(HandlesRegime, slot), QStringLiteral("Interne")));
    regimesSortie.push_back(eleves.NumeroDeRegimeSortieParDefaut());
    {
        TArticleRegimeSortie rs{};
        rs.Code = QStringLiteral("LIB");
        rs.Description = QStringLiteral("Sortie libre");
        regimesSortie.push_back(
            CreerSurModeleDemo(TableDemo(HandlesRegimeSortie, slot), rs, QStringLiteral("LIB")));
    }

    // The students: one class each, one part of each partition of their class, a delegate per class.
    TNetRelationRessourceEleve& relations = TableDemo(HandlesRelationRessourceEleve, slot);
    std::set<std::tuple<QString, QString, double>> cles;
    std::set<std::uint32_t> classesAvecDelegue;
    for (int i = 0; i < Tailles.Eleves && !e.Classes.empty(); ++i) {
        const std::size_t rangClasse = std::size_t(i) % e.Classes.size();
        const std::uint32_t classe = e.Classes[rangClasse];
        const int niveau = int(rangClasse % 4);
        TArticleEleve m;
        eleves.InitialiserArticleEleve(m);
        do {
            m.Nom = QString::fromUtf8(alea.Parmi(NomsDemo));
            m.Prenom = QString::fromUtf8(alea.Parmi(PrenomsDemo));
            m.Date = JourDemo(2014 - niveau - (alea.Entre(0, 9) == 0 ? 1 : 0), alea.Entre(1, 12),
                              alea.Entre(1, 28));
        } while (
            !cles.insert({m.Nom.VersChaine().toUpper(), m.Prenom.VersChaine().toUpper(), m.Date}).second);
        m.NumeroNational = QStringLiteral("%1%2")
                               .arg(alea.Suivant() % 1000000000u, 10, 10, QLatin1Char('0'))
                               .arg(QChar(QLatin1Char(char('A' + alea.Entre(0, 25)))));
        m.Sexe = std::uint8_t(alea.Entre(0, 1));
        m.VilleNaissance = alea.Entre(0, 4) == 0 ? 0 : alea.Parmi(e.Villes);
        m.PaysNat = alea.Entre(0, 5) == 0 ? alea.Parmi(e.Pays) : e.Pays[0];
        m.PaysNaissance = m.PaysNat;
        TAnneeEleve& annee = m.Annees[0];
        annee.MEF = mefs[std::size_t(niveau)];
        annee.Regime = alea.Parmi(regimes);
        annee.RegimeSortie = alea.Parmi(regimesSortie);
        annee.StatutEleve = statuts[alea.Entre(0, 19) == 0 ? 1 : 0];
        annee.Redoublant = alea.Entre(0, 19) == 0;
        annee.DateDebutScolarite = JourDemo(2025, 9, 1);
        annee.DateFinScolarite = JourDemo(2026, 7, 4);
        m.Email = QStringLiteral("eleve%1@college-demo.example").arg(i + 1);
        m.Adresse[0] = QStringLiteral("%1 rue des Écoles").arg(alea.Entre(1, 120));
        m.CodePostal = QStringLiteral("25%1").arg(alea.Entre(0, 999), 3, 10, QLatin1Char('0'));
        m.Ville = alea.Parmi(e.Villes);
        m.Pays = e.Pays[0];
        m.Provenance = alea.Parmi(provenances);
        m.MotifSortie = alea.Entre(0, 29) == 0 ? alea.Parmi(motifs) : 0;
        m.NumeroDansEtablissement = QString::number(1000 + i);

        IResultat r;
        std::uint32_t n = 0;
        if (classesAvecDelegue.insert(classe).second) {
            if (!CreerEleveDelegueSurModele(m, classe, &r)) Refuser(m.Nom.VersChaine(), r);
            n = eleves.Handle()->XiNumeroCourant();
        } else {
            if (!CreerEleveSurModele(m, &r)) Refuser(m.Nom.VersChaine(), r);
            n = eleves.Handle()->XiNumeroCourant();
            CreerDemo(std::make_unique<TOrdreCreerRelationRessourceEleve>(
                          relations, classe, n, TypeGenreRessource::Classe, ModeFaire),
                      m.Nom.VersChaine());
        }
        for (const std::vector<std::uint32_t>& partition : partiesParClasse[classe])
            if (!AjouterEleveARessource(relations, alea.Parmi(partition), n,
                                        TypeGenreRessource::PartieDivision, false))
                Refuser(QStringLiteral("partie de classe de %1").arg(m.Nom.VersChaine()));
        e.Eleves.push_back(n);
    }
    return e;
}

TEcoleDemo CreerEcoleDemo(const QString& Fichier, const TTaillesEcoleDemo& Tailles) {
    // A demo school never replaces a file.
    if (QFileInfo::exists(Fichier))
        throw EResultat(QStringLiteral("École de démonstration : le fichier existe déjà : %1").arg(Fichier));
    AffecterBaseCourante(0);
    TNetBase* base = ObtenirNetBase(0);
    if (base == nullptr) throw std::logic_error("école de démonstration : aucune base dans l'emplacement 0");
    base->CreerNouvelleBase(Fichier);
    try {
        TEcoleDemo e = GenererEcoleDemo(Tailles);
        base->Enregistrer();
        base->Fermer();
        return e;
    } catch (...) {
        // A school half made is not a demo school: nothing of it stays on disk.
        base->Fermer();
        QFile::remove(Fichier);
        throw;
    }
}
