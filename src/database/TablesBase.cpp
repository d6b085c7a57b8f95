#include "database/TablesBase.h"

#include <QHash>
#include <stdexcept>

const std::vector<TDescriptionTableBase>& ListeTablesBase() {
    static const std::vector<TDescriptionTableBase> liste = {
    {"GENREETABLISSEMENT", "", false},
    {"ETABLISSEMENT", "", false},
    {"UTILISATEUR", "", false},
    {"GROUPEUTILISATEURS", "", false},
    {"AFFECTATIONUTILISATEUR", "", false},
    {"AHE", "", false},
    {"CONTRAT", "", false},
    {"JOURFERIE", "", false},
    {"CIVILITE", "", false},
    {"ALTERNANCEGEP", "", false},
    {"CONSTANTEGEP", "", false},
    {"MODALITEGEP", "", false},
    {"MODALITE", "", false},
    {"MEFSTAT4GEP", "", false},
    {"DISCIPLINEGEP", "", false},
    {"PROFESSEURGEP", "", false},
    {"DISCIPLINE", "", false},
    {"DIVISIONGEP", "", false},
    {"MEFGEP", "", false},
    {"GROUPEGEP", "", false},
    {"PAYS", "", false},
    {"VILLE", "", false},
    {"LIEU", "TNetLieuAvant14", true},
    {"MATIEREGEP", "", false},
    {"SITUATION", "", false},
    {"PROFESSION", "", false},
    {"RELATIONPROFESSIONSITUATION", "", false},
    {"LIENPARENTE", "", false},
    {"RESPONSABLEGEP", "", false},
    {"RESPONSABLESELEVEGEP", "", false},
    {"REGIME", "", false},
    {"REGIMESORTIE", "", false},
    {"PROVENANCE", "", false},
    {"MOTIFSORTIE", "", false},
    {"STATUTELEVE", "", false},
    {"ELEVEGEP", "", false},
    {"RELATIONGROUPEELEVEGEP", "", false},
    {"SERVICEGEP", "", false},
    {"RELATIONDIVISIONMEFGEP", "", false},
    {"FONCTIONPROF", "", false},
    {"GRADE", "", false},
    {"NATURESUPPORT", "", false},
    {"MOTIFABSENCE", "", false},
    {"MODALITEAFFECTATION", "", false},
    {"MODALITESERVICE", "", false},
    {"NIVEAU", "", false},
    {"LIBELLECOURS", "", false},
    {"SITE", "", false},
    {"TRAJETSITE", "", false},
    {"CALENDRIER", "", false},
    {"STATUT", "", false},
    {"ETABLISSEMENTVS", "", false},
    {"MATIERE", "", false},
    {"PROFESSEUR", "", false},
    {"RELATIONPROFESSEURPROFESSEURGEP", "", false},
    {"GROUPE", "", false},
    {"CLASSE", "", false},
    {"PARTITION", "", false},
    {"PARTIEDECLASSE", "", false},
    {"SALLEGEP", "", false},
    {"SALLE", "", false},
    {"RELATIONGROUPECOMPOSANTE", "", false},
    {"RELATIONPARTIESDECLASSE", "", false},
    {"RELATIONSALLES", "", false},
    {"PONDERATION", "", false},
    {"ABSENCE", "", false},
    {"RELATIONMATIEREMATIEREGEP", "", false},
    {"RELATIONPROFMATIERE", "", false},
    {"RELATIONCLASSEMATIERE", "", false},
    {"RELATIONPROFAHE", "", false},
    {"CONTRAINTEMATIERECLASSE", "", false},
    {"CLASSEPREV", "", false},
    {"STRUCTUREPRV", "", false},
    {"RELATIONDISCIPLINESTRUCTUREPRV", "", false},
    {"MEF", "", false},
    {"RELATIONCLASSEPREVMEF", "", false},
    {"ELEVE", "", false},
    {"RELATIONCLASSEMEF", "", false},
    {"RELATIONMATIEREMEF", "", false},
    {"RELATIONSTRUCTUREMATIEREMEF", "", false},
    {"RELATIONRELATIONSMATIEREMEF", "", false},
    {"FAMILLE", "", false},
    {"SOUSFAMILLE", "", false},
    {"RELATIONFAMILLE", "", false},
    {"ALTERNANCE", "", false},
    {"PERIODE", "", false},
    {"RELATIONALTERNANCEPERIODECALENDRIER", "", false},
    {"PERIODESESSIONCONSEIL", "", false},
    {"SESSIONCONSEIL", "", false},
    {"PRESIDENTCONSEIL", "", false},
    {"ELEVECONSEIL", "TNetEleveConseilAvant14", true},
    {"RESPONSABLE", "", false},
    {"HORAIRESESSION", "", false},
    {"PARENTDELEVECONSEIL", "TNetParentDEleveConseilAvant14", true},
    {"AUTREPARTICIPANTCONSEIL", "", false},
    {"INDISPONIBILITEPARTICIPANTCONSEIL", "", false},
    {"ETIQUETTECOURS", "", false},
    {"COURS", "", false},
    {"RELATIONCOURSETIQUETTE", "", false},
    {"RELATIONCOURS", "", false},
    {"ANNULATIONCOURS", "", false},
    {"RELATIONCOURSSUBSTITUT", "", false},
    {"DISPONIBILITE", "", false},
    {"CONSEILDECLASSE", "", false},
    {"INDISPONIBILITECONSEIL", "", false},
    {"CONVOCATIONCONSEIL", "", false},
    {"COURSGENANTSESSION", "", false},
    {"RELATIONCOURSRESSOURCE", "", false},
    {"PRECISION", "TNetPrecisionAvant14", true},
    {"SESSIONRENCONTRE", "", false},
    {"RENCONTRE", "", false},
    {"RELATIONCLASSESESSIONRENCONTRE", "", false},
    {"RESPONSABLESELEVE", "", false},
    {"RELATIONRENCONTRERESPONSABLE", "", false},
    {"RELATIONSESSIONRENCONTREPROFSALLE", "", false},
    {"DISPONIBILITERENCONTRE", "", false},
    {"RELATIONPROFSINCOMPATIBLES", "", false},
    {"RELATIONPROFNIVEAU", "", false},
    {"RELATIONREMPLACANTMATIERE", "", false},
    {"INFOSPROFESSEUR", "", false},
    {"RELATIONCOURSSERVICEGEP", "", false},
    {"RELATIONMATIEREELEVEGEP", "", false},
    {"RELATIONMATIEREMEFGEP", "", false},
    {"RELATIONGROUPEDIVISIONGEP", "", false},
    {"RELATIONRESSOURCEELEVE", "", false},
    {"RELATIONMATIEREELEVE", "", false},
    {"ALIGNEMENTPREVISIONNEL", "", false},
    {"ALIGNEMENTMATIEREPREVISIONNEL", "", false},
    {"SERVICEPREVISIONNEL", "", false},
    {"RELATIONSERVICESPREVISIONNELS", "", false},
    {"COURSPREVISIONNEL", "", false},
    {"PROFESSEURPREVISIONNEL", "", false},
    {"RELATIONALIGNEMENTMATIERE", "TNetRelationAlignementMatiereAvantV1500", true},
    {"RELATIONPROFESSEURPREVISIONNEL", "", false},
    {"RELATIONSERVICEMATIEREMEF", "", false},
    {"VIOLATION", "", false},
    {"RELATIONVIOLATIONCOURS", "", false},
    {"RELATIONASSOUPLISSEMENTMATIERERESSOURCE", "", false},
    {"PRIORITERESSOURCEGROUPEDESALLES", "", false},
    {"POLEDISCIPLINAIRE", "", false},
    {"RELATIONPROFPOLEDisciplinaire", "TNetRelationProfPoleDisciplinaire", false},
    {"SERVICECLASSEPREV", "TNetServiceClassePrevAvant1500", true},
    {"RELATIONSERVICESCLASSEPREV", "TNetRelationServicesClassePrevAvant1500", true},
    {"RELATIONSERVICECLASSEPREVMATIEREMEF", "TNetRelationServiceClassePrevMatiereMEFAvant1500", true},
    {"STRUCTURECLASSEPREV", "", false},
    {"RELATIONSTRUCTURESERVICECLASSEPREV", "", false},
    {"LettreType", "TNetLettreType", false},
    {"CourrierEnvoye", "TNetCourrierEnvoye", false},
    {"SMSTYPE", "", false},
    {"SMS", "", false},
    {"RELATIONABSENCEPROF", "", false},
    {"PUBLICATION", "", false},
    {"PREFSOPTIM", "", false},
    {"WinSaisiePrecision", "TNetSaisiePrecision", false},
    {"MODIFICATIONRESSOURCE", "", false},
    };
    return liste;
}

int IndiceTableBase(const QString& Nom) {
    static const QHash<QString, int> indices = [] {
        QHash<QString, int> h;
        const auto& l = ListeTablesBase();
        for (int i = 0; i < int(l.size()); ++i) h.insert(QString::fromLatin1(l[std::size_t(i)].Nom), i);
        return h;
    }();
    return indices.value(Nom, -1);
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
    if (i < 0) throw std::invalid_argument("table absente de la liste des tables de la base : " + Nom.toStdString());
    Creations()[std::size_t(i)] = {std::move(Creer), NomClasse};
}

bool CreationTableEnregistree(const QString& Nom) {
    const int i = IndiceTableBase(Nom);
    return i >= 0 && bool(Creations()[std::size_t(i)].Creer);
}

void OublierCreationsTables() {
    for (auto& c : Creations()) c = {};
}

void CreerTablesEnregistrees(TNetBase& Base, const TypeVersion& Version) {
    const auto& liste = ListeTablesBase();
    INetBaseTables& tables = Base;
    const int slot = Base.Numero();
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const TCreationTable& c = Creations()[i];
        if (!c.Creer) continue;
        const QString nom = QString::fromLatin1(liste[i].Nom);
        QString classe = c.NomClasse;
        if (classe.isEmpty() && liste[i].NomClasse[0] != '\0') classe = QString::fromLatin1(liste[i].NomClasse);
        const TFonctionCreationTable creer = c.Creer;
        Base.InstancierDonnee(
            nom, [creer, &tables, Version, slot] { return creer(tables, Version, slot); }, {}, classe);
    }
}
