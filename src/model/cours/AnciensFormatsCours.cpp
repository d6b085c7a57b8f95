#include "model/cours/AnciensFormatsCours.h"

#include <QtCore/QtEndian>

TypeEtatCours EtatCoursDepuisAvant1500(std::uint8_t etat) {
    switch (static_cast<TypeEtatCoursAvant1500>(etat)) {
    case TypeEtatCoursAvant1500::ImposeAV15:
        return TypeEtatCours::Impose;
    case TypeEtatCoursAvant1500::TjsPoseAV15:
    case TypeEtatCoursAvant1500::PoseAV15:
        return TypeEtatCours::Pose;
    case TypeEtatCoursAvant1500::APoserAV15:
        return TypeEtatCours::APoser;
    case TypeEtatCoursAvant1500::EnEchecAV15:
    default:
        return TypeEtatCours::EnEchec;
    }
}

namespace {

const TDecalagesReferencesCours DecalagesReferencesCoursAnciens{28, 60, 68, 72, 76, 80, 84, 92};

// What each older reader adds to the common part of the layout.
enum class ELecteurCoursAncien {
    Avant1100,
    Avant1200,
    Avant1206,
    Avant1300,
    Avant1303,
    Avant1304,
    Avant1500
};

struct TLecteurCoursAncien {
    const char* Classe;
    ELecteurCoursAncien Lecteur;
    std::uint32_t N1, N2, N3;
    int Niveaux;
    std::uint32_t Taille;
};

// In the order they are tried: the first whose version bound the file is below reads it.
const TLecteurCoursAncien LecteursCoursAnciens[] = {
    {"TNetCoursAvant1100", ELecteurCoursAncien::Avant1100, 11, 0, 0, 1, 96},
    {"TNetCoursAvant1200", ELecteurCoursAncien::Avant1200, 12, 0, 0, 1, 104},
    {"TNetCoursAvant1206", ELecteurCoursAncien::Avant1206, 12, 0, 6, 3, 104},
    {"TNetCoursAvant1300", ELecteurCoursAncien::Avant1300, 13, 0, 0, 1, 104},
    {"TNetCoursAvant1303", ELecteurCoursAncien::Avant1303, 13, 0, 3, 3, 104},
    {"TNetCoursAvant1304", ELecteurCoursAncien::Avant1304, 13, 0, 4, 3, 104},
    {"TNetCoursAvant1500", ELecteurCoursAncien::Avant1500, 14, 0, 99, 3, 104},
};

void LireCoursAncien(ELecteurCoursAncien lecteur, TNetXi& table, const unsigned char* fichier,
                     unsigned char* memoire, IResultat& resultat) {
    TArticleCours& a = *reinterpret_cast<TArticleCours*>(memoire);
    a.Etat = EtatCoursDepuisAvant1500(fichier[34]);
    // Readers before 13.0.3 had no stored real distribution mode: a parent course is "Personnalisé".
    if (lecteur < ELecteurCoursAncien::Avant1303)
        a.ModeRepartitionReel = a.Parente == TypeParenteCours::CoursPere ? 5 : 0;
    // 13.0.3 stored only the "one block" flag of the printing set.
    if (lecteur == ELecteurCoursAncien::Avant1304) a.ImpressionMonoBloc = fichier[99] != 0 ? 1 : 0;
    a.StatusExportSTSWEB = 0;
    SignalerReferencesCoursNonResolues(table, fichier, a, DecalagesReferencesCoursAnciens, resultat);
}

} // namespace

void DeclarerAnciensFormatsCours(TDeclarationTable<TArticleCours>& t) {
    for (const TLecteurCoursAncien& l : LecteursCoursAnciens) {
        auto f = t.FormatAncien(QString::fromLatin1(l.Classe),
                                VersionInferieureA(l.N1, l.N2, l.N3, 0, l.Niveaux), l.Taille);
        f.Champ(&TArticleCours::Ident, 0)
            .Champ(&TArticleCours::StatutCours, 4)
            .Champ(&TArticleCours::ChoixSemaine, 5)
            .Semaines7(&TArticleCours::DomaineCours, 6)
            .Semaines7(&TArticleCours::DomainePotentiel, 13)
            .Champ(&TArticleCours::Place, 20)
            .Champ(&TArticleCours::Duree, 24)
            .Champ(&TArticleCours::LibelleCours, 28)
            .Champ(&TArticleCours::Etat, 34)
            .Champ(&TArticleCours::Periode, 35)
            .Champ(&TArticleCours::RaisonEchec, 36)
            .Champ(&TArticleCours::ModeRepartition, 37)
            .Champ(&TArticleCours::Parente, 39)
            .Champ(&TArticleCours::IdentifiantCours, 40)
            .Champ(&TArticleCours::ModaliteDElection, 44)
            .Champ(&TArticleCours::AvecInterClasse, 45)
            .Champ(&TArticleCours::InfosCours, 46)
            .Champ(&TArticleCours::DerniereModif, 48)
            .Champ(&TArticleCours::Fractionnable, 56)
            .Champ(&TArticleCours::Matiere, 60)
            .Champ(&TArticleCours::Site, 68)
            .Champ(&TArticleCours::Ponderation, 72)
            .Champ(&TArticleCours::Alternance, 76)
            .Champ(&TArticleCours::Modalite, 80)
            .Champ(&TArticleCours::Calendrier, 84)
            .Champ(&TArticleCours::CoursFilsVolatiles, 88)
            .Champ(&TArticleCours::PresidentConseil, 92);
        const ELecteurCoursAncien lecteur = l.Lecteur;
        if (lecteur >= ELecteurCoursAncien::Avant1200) f.Champ(&TArticleCours::StatusExportTaliSen, 96);
        if (lecteur >= ELecteurCoursAncien::Avant1206) f.Champ(&TArticleCours::CoEnseignement, 97);
        if (lecteur >= ELecteurCoursAncien::Avant1300) f.Champ(&TArticleCours::PersonnaliseForce, 98);
        if (lecteur >= ELecteurCoursAncien::Avant1303) f.Champ(&TArticleCours::ModeRepartitionReel, 38);
        if (lecteur >= ELecteurCoursAncien::Avant1304) {
            f.Champ(&TArticleCours::ImpressionMonoBloc, 99)
                .Champ(&TArticleCours::TypeImpressionSeancesProfesseurs, 100);
        }
        f.RegleLecture(
            [lecteur](TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int,
                      IResultat& resultat) { LireCoursAncien(lecteur, table, fichier, memoire, resultat); });
    }
}

QString ClassePourVersion(const TypeVersion& version) {
    const TDescriptionTable& d = *DescriptionCours();
    const QString& classe = d.Formats[std::size_t(d.FormatPourVersion(version))].NomClasse;
    return classe.isEmpty() ? d.NomClasse : classe;
}
