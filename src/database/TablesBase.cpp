#include "database/TablesBase.h"

#include <QHash>
#include <iterator>
#include <stdexcept>

const std::vector<TDescriptionTableBase>& ListeTablesBase() {
    static const std::vector<TDescriptionTableBase> liste = {
        {"GENREETABLISSEMENT", "TNetGenreEtablissement", false},
        {"ETABLISSEMENT", "TNetEtablissement", false},
        {"UTILISATEUR", "TNetUtilisateur", false},
        {"GROUPEUTILISATEURS", "TNetGroupeUtilisateurs", false},
        {"AFFECTATIONUTILISATEUR", "TNetAffectationUtilisateur", false},
        {"AHE", "TNetAHE", false},
        {"CONTRAT", "TNetContrat", false},
        {"JOURFERIE", "TNetJourFerie", false},
        {"CIVILITE", "TNetCivilite", false},
        {"ALTERNANCEGEP", "TNetAlternanceGEP", false},
        {"CONSTANTEGEP", "TNetConstanteGEP", false},
        {"MODALITEGEP", "TNetModaliteGEP", false},
        {"MODALITE", "TNetModalite", false},
        {"MEFSTAT4GEP", "TNetMEFStat4GEP", false},
        {"DISCIPLINEGEP", "TNetDisciplineGEP", false},
        {"PROFESSEURGEP", "TNetProfesseurGEP", false},
        {"DISCIPLINE", "TNetDiscipline", false},
        {"DIVISIONGEP", "TNetDivisionGEP", false},
        {"MEFGEP", "TNetMEFGEP", false},
        {"GROUPEGEP", "TNetGroupeGEP", false},
        {"PAYS", "TNetPays", false},
        {"VILLE", "TNetVille", false},
        {"LIEU", "TNetLieuAvant14", true},
        {"MATIEREGEP", "TNetMatiereGEP", false},
        {"SITUATION", "TNetSituation", false},
        {"PROFESSION", "TNetProfession", false},
        {"RELATIONPROFESSIONSITUATION", "TNetRelationProfessionSituation", false},
        {"LIENPARENTE", "TNetLienParente", false},
        {"RESPONSABLEGEP", "TNetResponsableGEP", false},
        {"RESPONSABLESELEVEGEP", "TNetResponsablesEleveGEP", false},
        {"REGIME", "TNetRegime", false},
        {"REGIMESORTIE", "TNetRegimeSortie", false},
        {"PROVENANCE", "TNetProvenance", false},
        {"MOTIFSORTIE", "TNetMotifSortie", false},
        {"STATUTELEVE", "TNetStatutEleve", false},
        {"ELEVEGEP", "TNetEleveGEP", false},
        {"RELATIONGROUPEELEVEGEP", "TNetRelationGroupeEleveGEP", false},
        {"SERVICEGEP", "TNetServiceGEP", false},
        {"RELATIONDIVISIONMEFGEP", "TNetRelationDivisionMEFGEP", false},
        {"FONCTIONPROF", "TNetFonctionProf", false},
        {"GRADE", "TNetGrade", false},
        {"NATURESUPPORT", "TNetNatureSupport", false},
        {"MOTIFABSENCE", "TNetMotifAbsence", false},
        {"MODALITEAFFECTATION", "TNetModaliteAffectation", false},
        {"MODALITESERVICE", "TNetModaliteService", false},
        {"NIVEAU", "TNetNiveau", false},
        {"LIBELLECOURS", "TNetLibelleCours", false},
        {"SITE", "TNetSite", false},
        {"TRAJETSITE", "TNetTrajetSite", false},
        {"CALENDRIER", "TNetCalendrier", false},
        {"STATUT", "TNetStatut", false},
        {"ETABLISSEMENTVS", "TNetEtablissementVS", false},
        {"MATIERE", "TNetMatiere", false},
        {"PROFESSEUR", "TNetProfesseur", false},
        {"RELATIONPROFESSEURPROFESSEURGEP", "TNetRelationProfesseurProfesseurGEP", false},
        {"GROUPE", "TNetGroupe", false},
        {"CLASSE", "TNetClasse", false},
        {"PARTITION", "TNetPartition", false},
        {"PARTIEDECLASSE", "TNetPartieDeClasse", false},
        {"SALLEGEP", "TNetSalleGEP", false},
        {"SALLE", "TNetSalle", false},
        {"RELATIONGROUPECOMPOSANTE", "TNetRelationGroupeComposante", false},
        {"RELATIONPARTIESDECLASSE", "TNetRelationPartiesDeClasse", false},
        {"RELATIONSALLES", "TNetRelationSalles", false},
        {"PONDERATION", "TNetPonderation", false},
        {"ABSENCE", "TNetAbsence", false},
        {"RELATIONMATIEREMATIEREGEP", "TNetRelationMatiereMatiereGEP", false},
        {"RELATIONPROFMATIERE", "TNetRelationProfMatiere", false},
        {"RELATIONCLASSEMATIERE", "TNetRelationClasseMatiere", false},
        {"RELATIONPROFAHE", "TNetRelationProfAHE", false},
        {"CONTRAINTEMATIERECLASSE", "TNetContrainteMatiereClasse", false},
        {"CLASSEPREV", "TNetClassePrev", false},
        {"STRUCTUREPRV", "TNetStructurePRV", false},
        {"RELATIONDISCIPLINESTRUCTUREPRV", "TNetRelationDisciplineStructurePRV", false},
        {"MEF", "TNetMEF", false},
        {"RELATIONCLASSEPREVMEF", "TNetRelationClassePrevMEF", false},
        {"ELEVE", "TNetEleve", false},
        {"RELATIONCLASSEMEF", "TNetRelationClasseMEF", false},
        {"RELATIONMATIEREMEF", "TNetRelationMatiereMEF", false},
        {"RELATIONSTRUCTUREMATIEREMEF", "TNetRelationStructureMatiereMEF", false},
        {"RELATIONRELATIONSMATIEREMEF", "TNetRelationRelationsMatiereMEF", false},
        {"FAMILLE", "TNetFamille", false},
        {"SOUSFAMILLE", "TNetSousFamille", false},
        {"RELATIONFAMILLE", "TNetRelationFamille", false},
        {"ALTERNANCE", "TNetAlternance", false},
        {"PERIODE", "TNetPeriode", false},
        {"RELATIONALTERNANCEPERIODECALENDRIER", "TNetRelationAlternancePeriodeCalendrier", false},
        {"PERIODESESSIONCONSEIL", "TNetPeriodeSessionConseil", false},
        {"SESSIONCONSEIL", "TNetSessionConseil", false},
        {"PRESIDENTCONSEIL", "TNetPresidentConseil", false},
        {"ELEVECONSEIL", "TNetEleveConseilAvant14", true},
        {"RESPONSABLE", "TNetResponsable", false},
        {"HORAIRESESSION", "TNetHoraireSession", false},
        {"PARENTDELEVECONSEIL", "TNetParentDEleveConseilAvant14", true},
        {"AUTREPARTICIPANTCONSEIL", "TNetAutreParticipantConseil", false},
        {"INDISPONIBILITEPARTICIPANTCONSEIL", "TNetIndisponibiliteParticipantConseil", false},
        {"ETIQUETTECOURS", "TNetEtiquetteCours", false},
        {"COURS", "TNetCours", false},
        {"RELATIONCOURSETIQUETTE", "TNetRelationCoursEtiquette", false},
        {"RELATIONCOURS", "TNetRelationCours", false},
        {"ANNULATIONCOURS", "TNetAnnulationCours", false},
        {"RELATIONCOURSSUBSTITUT", "TNetRelationCoursSubstitut", false},
        {"DISPONIBILITE", "TNetDisponibilite", false},
        {"CONSEILDECLASSE", "TNetConseilDeClasse", false},
        {"INDISPONIBILITECONSEIL", "TNetIndisponibiliteConseil", false},
        {"CONVOCATIONCONSEIL", "TNetConvocationConseil", false},
        {"COURSGENANTSESSION", "TNetCoursGenantSession", false},
        {"RELATIONCOURSRESSOURCE", "TNetRelationCoursRessource", false},
        {"PRECISION", "TNetPrecisionAvant14", true},
        {"SESSIONRENCONTRE", "TNetSessionRencontre", false},
        {"RENCONTRE", "TNetRencontre", false},
        {"RELATIONCLASSESESSIONRENCONTRE", "TNetRelationClasseSessionRencontre", false},
        {"RESPONSABLESELEVE", "TNetResponsablesEleve", false},
        {"RELATIONRENCONTRERESPONSABLE", "TNetRelationRencontreResponsable", false},
        {"RELATIONSESSIONRENCONTREPROFSALLE", "TNetRelationSessionRencontreProfSalle", false},
        {"DISPONIBILITERENCONTRE", "TNetDisponibiliteRencontre", false},
        {"RELATIONPROFSINCOMPATIBLES", "TNetRelationProfsIncompatibles", false},
        {"RELATIONPROFNIVEAU", "TNetRelationProfNiveau", false},
        {"RELATIONREMPLACANTMATIERE", "TNetRelationRemplacantMatiere", false},
        {"INFOSPROFESSEUR", "TNetInfosProfesseur", false},
        {"RELATIONCOURSSERVICEGEP", "TNetRelationCoursServiceGEP", false},
        {"RELATIONMATIEREELEVEGEP", "TNetRelationMatiereEleveGEP", false},
        {"RELATIONMATIEREMEFGEP", "TNetRelationMatiereMEFGEP", false},
        {"RELATIONGROUPEDIVISIONGEP", "TNetRelationGroupeDivisionGEP", false},
        {"RELATIONRESSOURCEELEVE", "TNetRelationRessourceEleve", false},
        {"RELATIONMATIEREELEVE", "TNetRelationMatiereEleve", false},
        {"ALIGNEMENTPREVISIONNEL", "TNetAlignementPrevisionnel", false},
        {"ALIGNEMENTMATIEREPREVISIONNEL", "TNetAlignementMatierePrevisionnel", false},
        {"SERVICEPREVISIONNEL", "TNetServicePrevisionnel", false},
        {"RELATIONSERVICESPREVISIONNELS", "TNetRelationServicesPrevisionnels", false},
        {"COURSPREVISIONNEL", "TNetCoursPrevisionnel", false},
        {"PROFESSEURPREVISIONNEL", "TNetProfesseurPrevisionnel", false},
        {"RELATIONALIGNEMENTMATIERE", "TNetRelationAlignementMatiereAvantV1500", true},
        {"RELATIONPROFESSEURPREVISIONNEL", "TNetRelationProfesseurPrevisionnel", false},
        {"RELATIONSERVICEMATIEREMEF", "TNetRelationServiceMatiereMEF", false},
        {"VIOLATION", "TNetViolation", false},
        {"RELATIONVIOLATIONCOURS", "TNetRelationViolationCours", false},
        {"RELATIONASSOUPLISSEMENTMATIERERESSOURCE", "TNetRelationAssouplissementMatiereRessource", false},
        {"PRIORITERESSOURCEGROUPEDESALLES", "TNetPrioriteRessourceGroupeDeSalles", false},
        {"POLEDISCIPLINAIRE", "TNetPoleDisciplinaire", false},
        {"RELATIONPROFPOLEDisciplinaire", "TNetRelationProfPoleDisciplinaire", false},
        {"SERVICECLASSEPREV", "TNetServiceClassePrevAvant1500", true},
        {"RELATIONSERVICESCLASSEPREV", "TNetRelationServicesClassePrevAvant1500", true},
        {"RELATIONSERVICECLASSEPREVMATIEREMEF", "TNetRelationServiceClassePrevMatiereMEFAvant1500", true},
        {"STRUCTURECLASSEPREV", "TNetStructureClassePrev", false},
        {"RELATIONSTRUCTURESERVICECLASSEPREV", "TNetRelationStructureServiceClassePrev", false},
        {"LettreType", "TNetLettreType", false},
        {"CourrierEnvoye", "TNetCourrierEnvoye", false},
        {"SMSTYPE", "TNetSMSType", false},
        {"SMS", "TNetSMS", false},
        {"RELATIONABSENCEPROF", "TNetRelationAbsenceProf", false},
        {"PUBLICATION", "TNetPublication", false},
        {"PREFSOPTIM", "TNetPrefsOptim", false},
        {"WinSaisiePrecision", "TNetSaisiePrecision", false},
        {"MODIFICATIONRESSOURCE", "TNetModificationRessource", false},
    };
    return liste;
}

int IndiceTableBase(const QString& Nom) {
    static const QHash<QString, int> indices = [] {
        QHash<QString, int> h;
        const auto& l = ListeTablesBase();
        for (int i = 0; i < int(l.size()); ++i)
            h.insert(QString::fromLatin1(l[std::size_t(i)].Nom), i);
        return h;
    }();
    return indices.value(Nom, -1);
}

QString NomClasseTableBase(const QString& Nom) {
    const int i = IndiceTableBase(Nom);
    return i < 0 ? QString() : QString::fromLatin1(ListeTablesBase()[std::size_t(i)].NomClasse);
}

namespace {

struct TCreationTable {
    TFonctionCreationTable Creer;
    QString NomClasse;
};

std::vector<TCreationTable>& Creations() {
    static std::vector<TCreationTable> creations(ListeTablesBase().size());
    return creations;
}

} // namespace

void EnregistrerCreationTable(const QString& Nom, TFonctionCreationTable Creer, const QString& NomClasse) {
    const int i = IndiceTableBase(Nom);
    if (i < 0)
        throw std::invalid_argument("table absente de la liste des tables de la base : " + Nom.toStdString());
    Creations()[std::size_t(i)] = {std::move(Creer), NomClasse};
}

bool CreationTableEnregistree(const QString& Nom) {
    const int i = IndiceTableBase(Nom);
    return i >= 0 && bool(Creations()[std::size_t(i)].Creer);
}

void OublierCreationsTables() {
    for (auto& c : Creations())
        c = {};
}

void CreerTablesEnregistrees(TNetBase& Base, const TypeVersion& Version,
                             const std::function<bool(int)>& Accepter, const TCelluleTableBase& Cellule) {
    const auto& liste = ListeTablesBase();
    INetBaseTables& tables = Base;
    const int slot = Base.Numero();
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const TCreationTable& c = Creations()[i];
        if (!c.Creer) continue;
        const int indice = static_cast<int>(i);
        if (Accepter && !Accepter(indice)) continue;
        const QString nom = QString::fromLatin1(liste[i].Nom);
        // The list decides what the file records, whatever the table's own declaration says.
        const QString classe = c.NomClasse.isEmpty() ? QString::fromLatin1(liste[i].NomClasse) : c.NomClasse;
        const TFonctionCreationTable creer = c.Creer;
        TNetBase::TCelluleDonnee cellule;
        if (Cellule) cellule = [Cellule, indice](TCustomNetDonnee* d) { Cellule(indice, d); };
        Base.InstancierDonnee(
            nom, [creer, &tables, Version, slot] { return creer(tables, Version, slot); }, {}, classe,
            std::move(cellule));
    }
}

// ---- Kind codes ----

QString NomTableDeCode(EGenreCodeTable Genre, int Code) {
    static const QString disponibilites[] = {QStringLiteral("PROFESSEUR"), QStringLiteral("CLASSE"),
                                             QStringLiteral("SALLE"), QStringLiteral("COURS")};
    static const QString familles[] = {QString(),
                                       QStringLiteral("MATIERE"),
                                       QStringLiteral("PROFESSEUR"),
                                       QStringLiteral("GROUPE"),
                                       QStringLiteral("CLASSE"),
                                       QStringLiteral("SALLE"),
                                       QStringLiteral("COURS"),
                                       QStringLiteral("ELEVE")};
    static const QString rencontres[] = {QString(), QStringLiteral("SESSIONRENCONTRE"),
                                         QStringLiteral("PROFESSEUR"), QStringLiteral("RESPONSABLE"),
                                         QStringLiteral("RENCONTRE")};
    static const QString ressources[] = {QStringLiteral("PROFESSEUR"), QStringLiteral("GROUPE"),
                                         QStringLiteral("CLASSE"), QStringLiteral("PARTIEDECLASSE"),
                                         QStringLiteral("SALLE")};
    static const QString ressourcesEtendues[] = {
        QStringLiteral("PROFESSEUR"),     QStringLiteral("GROUPE"), QStringLiteral("CLASSE"),
        QStringLiteral("PARTIEDECLASSE"), QStringLiteral("SALLE"),  QStringLiteral("ELEVE"),
        QStringLiteral("RESPONSABLE")};
    static const QString participants[] = {QStringLiteral("PROFESSEUR"), QStringLiteral("PRESIDENTCONSEIL"),
                                           QStringLiteral("ELEVE"), QStringLiteral("RESPONSABLE"),
                                           QStringLiteral("AUTREPARTICIPANTCONSEIL")};
    struct TCodes {
        const QString* Noms;
        int Nombre;
        bool SeptBits; // the stored byte carries a flag in its high bit
    };
    const auto codes = [&]() -> TCodes {
        switch (Genre) {
        case EGenreCodeTable::Disponibilites:
            return {disponibilites, int(std::size(disponibilites)), false};
        case EGenreCodeTable::Familles:
            return {familles, int(std::size(familles)), true};
        case EGenreCodeTable::DisponibilitesRencontre:
            return {rencontres, int(std::size(rencontres)), false};
        case EGenreCodeTable::GenreRessource:
            return {ressources, int(std::size(ressources)), true};
        case EGenreCodeTable::GenreRessourceEtendu:
            return {ressourcesEtendues, int(std::size(ressourcesEtendues)), true};
        case EGenreCodeTable::ParticipantsConseil:
            return {participants, int(std::size(participants)), true};
        }
        return {nullptr, 0, false};
    }();
    const int code = codes.SeptBits ? (Code & 0x7F) : Code;
    if (code < 0 || code >= codes.Nombre) return {};
    // The same characters at every call: the base's lookups by name remember them.
    return codes.Noms[code];
}
