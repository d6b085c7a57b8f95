#include "model/gep/WinEleveGEP.h"

#include "core/BinaryFormatter.h"
#include "core/Dictionnaire.h"
#include "core/Textes.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "model/ecole/WinDivisionGEP.h"
#include "model/ecole/WinProfesseur.h"
#include "model/gep/OrdresZEF_EleveGEP.h"

#include <QtCore/QDate>
#include <QtCore/QtEndian>
#include <cmath>
#include <cstring>

THandlesTable<TNetEleveGEP> HandlesEleveGEP{};

TNetEleveGEP* ElevesGEPBaseCourante() {
    return TableDeSlot(HandlesEleveGEP, NumeroBaseCourante());
}

TNetEleveGEP* TableEleveGEP(INetBaseTables& base) {
    return dynamic_cast<TNetEleveGEP*>(base.TableXi(QStringLiteral("ELEVEGEP")));
}

namespace {

const QString NomTableResponsables = QStringLiteral("RESPONSABLESELEVEGEP");
const QString NomTableVilleEleveGEP = QStringLiteral("VILLE");
const QString NomTablePaysEleveGEP = QStringLiteral("PAYS");
const QString NomTableMEFGEP = QStringLiteral("MEFGEP");
const QString NomTableRegimeEleveGEP = QStringLiteral("REGIME");
const QString NomTableRegimeSortieEleveGEP = QStringLiteral("REGIMESORTIE");
const QString NomTableStatutEleveEleveGEP = QStringLiteral("STATUTELEVE");
const QString NomTableProvenanceEleveGEP = QStringLiteral("PROVENANCE");
const QString NomTableMotifSortieEleveGEP = QStringLiteral("MOTIFSORTIE");
const QString NomTableDivisionGEP = QStringLiteral("DIVISIONGEP");

std::uint32_t LireU32EleveGEP(const unsigned char* p) {
    return qFromLittleEndian<std::uint32_t>(p);
}

void EcrireU32(unsigned char* p, std::uint32_t v) {
    qToLittleEndian(v, p);
}

double LireDouble(const unsigned char* p) {
    double d;
    std::memcpy(&d, p, 8);
    return d;
}

// A reference read from a file: the record number of that ident in the table of that name.
std::uint32_t NumeroLuEleveGEP(TNetXi& appelant, const QString& table, std::uint32_t ident, bool obligatoire,
                               IResultat& resultat) {
    if (TNetXi* t = appelant.Base().TableXi(table))
        return t->NumeroDIdentLu(ident, obligatoire, appelant, resultat, false, 0);
    if (ident == 0 && !obligatoire) return 0;
    appelant.ErreurDeserialisation(
        resultat, QStringLiteral("Table référencée inexistante %1 - IDENT = %2").arg(table).arg(ident));
    return 0;
}

// The same for the older reader whose messages are its own ("Ville inexistante"...).
std::uint32_t NumeroLuAvecMessage(TNetXi& appelant, const QString& table, std::uint32_t ident,
                                  bool obligatoire, const QString& message, IResultat& resultat) {
    if (ident == 0 && !obligatoire) return 0;
    std::uint32_t numero = 0;
    if (TNetXi* t = appelant.Base().TableXi(table);
        t != nullptr && ident != 0 && t->NumeroDIdent(ident, numero))
        return numero;
    appelant.ErreurDeserialisation(resultat, message);
    return 0;
}

std::uint32_t IdentAEcrire(TNetXi& appelant, const QString& table, std::uint32_t numero, bool obligatoire,
                           IResultat& resultat) {
    if (TNetXi* t = appelant.Base().TableXi(table))
        return t->IdentDeNumeroAEcrire(numero, obligatoire, appelant, resultat, false, 0);
    if (numero == 0 && !obligatoire) return 0;
    appelant.ErreurSerialisation(
        resultat, QStringLiteral("Table référencée inexistante %1 - Numero = %2").arg(table).arg(numero));
    return 0;
}

std::uint32_t IdentDe(INetBaseTables& base, const QString& table, std::uint32_t numero) {
    std::uint32_t ident = 0;
    TNetXi* t = base.TableXi(table);
    return t != nullptr && t->IdentDeNumero(numero, ident) ? ident : 0;
}

TNetEleveGEP& EnEleves(TNetXi& t) {
    return static_cast<TNetEleveGEP&>(t);
}

// The per-year parts of the current layout (67 bytes each).
void LireAnneesCourantes(TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int,
                         IResultat& resultat) {
    TArticleEleveGEP& a = *reinterpret_cast<TArticleEleveGEP*>(memoire);
    EnEleves(table).InitialiserAnneesEleveGEP(a.Annees);
    for (int k = 0; k < NombreGenresAnnee; ++k) {
        const unsigned char* p = fichier + DecalageAnneesFichierEleveGEP + TailleAnneeFichierEleveGEP * k;
        TAnneeEleveGEP& y = a.Annees[k];
        y.MEFGEP = NumeroLuEleveGEP(table, NomTableMEFGEP, LireU32EleveGEP(p), false, resultat);
        y.Redoublant = p[4] != 0;
        y.Regime = NumeroLuEleveGEP(table, NomTableRegimeEleveGEP, LireU32EleveGEP(p + 5), true, resultat);
        y.RegimeSortie =
            NumeroLuEleveGEP(table, NomTableRegimeSortieEleveGEP, LireU32EleveGEP(p + 9), true, resultat);
        y.StatutEleve =
            NumeroLuEleveGEP(table, NomTableStatutEleveEleveGEP, LireU32EleveGEP(p + 13), false, resultat);
        y.DateDebutScolarite = LireDouble(p + 17);
        y.DateFinScolarite = LireDouble(p + 25);
        std::memcpy(&y.NomClasse, p + 33, sizeof y.NomClasse);
        if (y.NomClasse.Longueur > 16) y.NomClasse.Longueur = 16;
    }
    a.Marque = false;
}

void EcrireAnnees(TNetXi& table, const unsigned char* memoire, unsigned char* fichier, std::uint32_t,
                  IResultat& resultat) {
    const TArticleEleveGEP& a = *reinterpret_cast<const TArticleEleveGEP*>(memoire);
    for (int k = 0; k < NombreGenresAnnee; ++k) {
        unsigned char* p = fichier + DecalageAnneesFichierEleveGEP + TailleAnneeFichierEleveGEP * k;
        const TAnneeEleveGEP& y = a.Annees[k];
        EcrireU32(p, IdentAEcrire(table, NomTableMEFGEP, y.MEFGEP, false, resultat));
        p[4] = y.Redoublant ? 1 : 0;
        EcrireU32(p + 5, IdentAEcrire(table, NomTableRegimeEleveGEP, y.Regime, true, resultat));
        EcrireU32(p + 9, IdentAEcrire(table, NomTableRegimeSortieEleveGEP, y.RegimeSortie, true, resultat));
        EcrireU32(p + 13, IdentAEcrire(table, NomTableStatutEleveEleveGEP, y.StatutEleve, false, resultat));
        std::memcpy(p + 17, &y.DateDebutScolarite, 8);
        std::memcpy(p + 25, &y.DateFinScolarite, 8);
        std::memcpy(p + 33, &y.NomClasse, sizeof y.NomClasse);
    }
}

// Where an older layout keeps what its plan does not convert (-1: not kept).
struct TAncienEleveGEP {
    int NumeroEntier = -1; // the number in the establishment as a 32-bit integer
    int MEFGEP = -1;
    int Redoublant = -1;
    int Regime = -1;
    bool AvecPaysNaissance = false; // the 560-byte layout: birth data and per-year parts of its own
    bool Messages = false;          // converts its references itself, with its own messages
    bool IdPrv = false;
};

// The 560-byte layouts read their references here when they have messages of their own.
struct TReferenceAncienne {
    std::uint32_t TArticleEleveGEP::*Champ;
    int Decalage;
    const QString* Table;
    const char* Message;
};

const TReferenceAncienne ReferencesAvant1402[] = {
    {&TArticleEleveGEP::ResponsablesEleveGEP, 120, &NomTableResponsables, "ResponsablesEleveGEP Inexistante"},
    {&TArticleEleveGEP::VilleNaissance, 152, &NomTableVilleEleveGEP, "Ville inexistante"},
    {&TArticleEleveGEP::PaysNat, 156, &NomTablePaysEleveGEP, "Pays inexistant"},
    {&TArticleEleveGEP::PaysNaissance, 160, &NomTablePaysEleveGEP, "Pays inexistant"},
    {&TArticleEleveGEP::DivisionGEP, 296, &NomTableDivisionGEP, "Division GEP Inexistante"},
    {&TArticleEleveGEP::Ville, 460, &NomTableVilleEleveGEP, "Ville inexistante"},
    {&TArticleEleveGEP::Pays, 464, &NomTablePaysEleveGEP, "Pays inexistant"},
    {&TArticleEleveGEP::Provenance, 468, &NomTableProvenanceEleveGEP, "Provenance inexistante"},
    {&TArticleEleveGEP::MotifSortie, 472, &NomTableMotifSortieEleveGEP, "MotifSortie inexistant"},
};

void LireAncien(const TAncienEleveGEP& d, TNetXi& table, const unsigned char* fichier, unsigned char* memoire,
                IResultat& resultat) {
    TArticleEleveGEP& a = *reinterpret_cast<TArticleEleveGEP*>(memoire);
    TNetEleveGEP& eleves = EnEleves(table);
    eleves.InitialiserAnneesEleveGEP(a.Annees);
    if (d.NumeroEntier >= 0) {
        const std::int32_t n = qFromLittleEndian<std::int32_t>(fichier + d.NumeroEntier);
        a.NumeroDansEtablissement = n == 0 ? QString() : QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
    }
    if (!d.AvecPaysNaissance) {
        a.PaysNaissance = a.PaysNat;
        a.VilleNaissance = 0;
        TAnneeEleveGEP& y = a.Annees[0];
        y.MEFGEP =
            NumeroLuEleveGEP(table, NomTableMEFGEP, LireU32EleveGEP(fichier + d.MEFGEP), false, resultat);
        y.Redoublant = fichier[d.Redoublant] != 0;
        if (d.Regime >= 0)
            y.Regime = NumeroLuEleveGEP(table, NomTableRegimeEleveGEP, LireU32EleveGEP(fichier + d.Regime),
                                        true, resultat);
    } else {
        if (d.Messages)
            for (const TReferenceAncienne& r : ReferencesAvant1402)
                a.*r.Champ = NumeroLuAvecMessage(table, *r.Table, LireU32EleveGEP(fichier + r.Decalage),
                                                 false, QString::fromUtf8(r.Message), resultat);
        for (int k = 0; k < NombreGenresAnnee; ++k) {
            const unsigned char* p = fichier + 168 + 64 * k;
            TAnneeEleveGEP& y = a.Annees[k];
            if (d.Messages) {
                y.MEFGEP = NumeroLuAvecMessage(table, NomTableMEFGEP, LireU32EleveGEP(p), false,
                                               QStringLiteral("MEF GEP Inexistante"), resultat);
                y.Regime = NumeroLuAvecMessage(table, NomTableRegimeEleveGEP, LireU32EleveGEP(p + 8), true,
                                               QStringLiteral("Regime inexistant"), resultat);
                y.StatutEleve =
                    NumeroLuAvecMessage(table, NomTableStatutEleveEleveGEP, LireU32EleveGEP(p + 16), false,
                                        QStringLiteral("StatutEleve inexistant"), resultat);
            } else {
                y.MEFGEP = NumeroLuEleveGEP(table, NomTableMEFGEP, LireU32EleveGEP(p), false, resultat);
                y.Regime =
                    NumeroLuEleveGEP(table, NomTableRegimeEleveGEP, LireU32EleveGEP(p + 8), true, resultat);
                y.StatutEleve = NumeroLuEleveGEP(table, NomTableStatutEleveEleveGEP, LireU32EleveGEP(p + 16),
                                                 false, resultat);
            }
            y.Redoublant = p[4] != 0;
            y.DateDebutScolarite = LireDouble(p + 24);
            y.DateFinScolarite = LireDouble(p + 32);
            TypeChaineCourteAnsi<16> nom;
            std::memcpy(&nom, p + 40, sizeof nom);
            if (nom.Longueur > 16) nom.Longueur = 16;
            y.NomClasse.DepuisChaineAnsi(nom);
        }
    }
    if (!d.IdPrv) a.IdPrv = -1;
    a.Marque = false;
}

// Name, first name and the short strings every older layout shares.
template <class F> void TeteAncienne(F& f) {
    f.Champ(&TArticleEleveGEP::Ident, 0)
        .ChaineAnsi(&TArticleEleveGEP::Nom, 4, 25)
        .ChaineAnsi(&TArticleEleveGEP::Prenom, 30, 25);
}

void DeclarerAnciens(TDeclarationTable<TArticleEleveGEP>& t) {
    struct TPremiers {
        const char* Classe;
        TConditionVersion Condition;
        std::uint32_t Taille;
        std::uint32_t Date, PaysNat, Sexe, MEF, Redoublant, Division;
        int Regime, NumeroNationalLongueur;
    };
    const TPremiers premiers[] = {
        {"TNetEleveGEPAvant1100", VersionInferieureA(11, 0, 0, 0, 1), 120, 80, 92, 96, 104, 108, 112, -1, 15},
        {"TNetEleveGEPAvant1200", VersionInferieureA(12, 0, 0, 0, 1), 128, 88, 100, 104, 112, 116, 120, -1,
         16},
        {"TNetEleveGEPAvant1202", VersionInferieureA(12, 0, 2, 0, 3), 160, 88, 100, 104, 112, 116, 124, 120,
         16},
        {"TNetEleveGEPAvant1207", VersionInferieureA(12, 0, 7, 0, 3), 280, 88, 100, 104, 112, 116, 124, 120,
         16},
    };
    for (std::size_t i = 0; i < std::size(premiers); ++i) {
        const TPremiers& p = premiers[i];
        auto f = t.FormatAncien(QString::fromLatin1(p.Classe), p.Condition, p.Taille);
        TeteAncienne(f);
        f.Champ(&TArticleEleveGEP::ResponsablesEleveGEP, 60)
            .ChaineAnsi(&TArticleEleveGEP::NumeroNational, 64, p.NumeroNationalLongueur)
            .Champ(&TArticleEleveGEP::Date, p.Date)
            .Champ(&TArticleEleveGEP::PaysNat, p.PaysNat)
            .Entier(&TArticleEleveGEP::Sexe, p.Sexe, 1, false)
            .Champ(&TArticleEleveGEP::DivisionGEP, p.Division);
        if (i >= 2) f.ChaineAnsi(&TArticleEleveGEP::Telephone, 132, 20);
        if (i == 3)
            f.Entier(&TArticleEleveGEP::AvecSMS, 153, 1, false)
                .ChaineAnsi(&TArticleEleveGEP::Adresse1, 154, 25)
                .ChaineAnsi(&TArticleEleveGEP::Adresse2, 180, 25)
                .ChaineAnsi(&TArticleEleveGEP::CodePostal, 206, 5)
                .Champ(&TArticleEleveGEP::Ville, 212)
                .ChaineAnsi(&TArticleEleveGEP::EMail, 216, 60);
        TAncienEleveGEP d;
        d.NumeroEntier = 56;
        d.MEFGEP = int(p.MEF);
        d.Redoublant = int(p.Redoublant);
        d.Regime = p.Regime;
        f.RegleLecture([d](TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int,
                           IResultat& r) { LireAncien(d, table, fichier, memoire, r); });
    }

    // From 13: the number in the establishment as a string, the GEP student's references moved.
    struct TMilieu {
        const char* Classe;
        TConditionVersion Condition;
        std::uint32_t Taille;
        bool Prenoms, AdressesLongues, DateSortie;
    };
    const TMilieu milieux[] = {
        {"TNetEleveGEPAvant1300", VersionInferieureA(13, 0, 0, 0, 1), 336, false, false, false},
        {"TNetEleveGEPAvant1305", VersionInferieureA(13, 0, 5, 0, 3), 424, true, true, false},
        {"TNetEleveGEPAvant1400", VersionInferieureA(14, 0, 0, 0, 1), 432, true, true, true},
    };
    for (const TMilieu& m : milieux) {
        auto f = t.FormatAncien(QString::fromLatin1(m.Classe), m.Condition, m.Taille);
        TeteAncienne(f);
        f.ChaineAnsi(&TArticleEleveGEP::NumeroDansEtablissement, 108, 11)
            .Champ(&TArticleEleveGEP::ResponsablesEleveGEP, 120)
            .ChaineAnsi(&TArticleEleveGEP::NumeroNational, 124, 16)
            .Champ(&TArticleEleveGEP::Date, 144)
            .Champ(&TArticleEleveGEP::PaysNat, 156)
            .Entier(&TArticleEleveGEP::Sexe, 160, 1, false)
            .Champ(&TArticleEleveGEP::DivisionGEP, 180)
            .ChaineAnsi(&TArticleEleveGEP::Telephone, 188, 20)
            .Entier(&TArticleEleveGEP::AvecSMS, 209, 1, false);
        if (m.Prenoms)
            f.ChaineAnsi(&TArticleEleveGEP::Prenom2, 56, 25).ChaineAnsi(&TArticleEleveGEP::Prenom3, 82, 25);
        if (!m.AdressesLongues) {
            f.ChaineAnsi(&TArticleEleveGEP::Adresse1, 210, 25)
                .ChaineAnsi(&TArticleEleveGEP::Adresse2, 236, 25)
                .ChaineAnsi(&TArticleEleveGEP::CodePostal, 262, 5)
                .Champ(&TArticleEleveGEP::Ville, 268)
                .ChaineAnsi(&TArticleEleveGEP::EMail, 272, 60);
        } else {
            f.ChaineAnsi(&TArticleEleveGEP::Adresse1, 210, 32)
                .ChaineAnsi(&TArticleEleveGEP::Adresse2, 243, 32)
                .ChaineAnsi(&TArticleEleveGEP::Adresse3, 276, 32)
                .ChaineAnsi(&TArticleEleveGEP::Adresse4, 309, 32)
                .ChaineAnsi(&TArticleEleveGEP::CodePostal, 342, 5)
                .Champ(&TArticleEleveGEP::Ville, 348)
                .Champ(&TArticleEleveGEP::Pays, 352)
                .ChaineAnsi(&TArticleEleveGEP::EMail, 356, 60);
        }
        if (m.DateSortie) f.Champ(&TArticleEleveGEP::DateSortieEtablissement, 424);
        TAncienEleveGEP d;
        d.MEFGEP = 168;
        d.Redoublant = 172;
        d.Regime = 176;
        f.RegleLecture([d](TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int,
                           IResultat& r) { LireAncien(d, table, fichier, memoire, r); });
    }

    // The 560-byte layout, with per-year parts of 64 bytes.
    for (int i = 0; i < 2; ++i) {
        const bool avant1402 = i == 0;
        auto f = avant1402 ? t.FormatAncien(QStringLiteral("TNetEleveGEPAvant1402"),
                                            VersionInferieureA(14, 0, 2, 0, 3), 560)
                           : t.FormatAncien(QStringLiteral("TNetEleveGEPAvant1500"),
                                            VersionInferieureA(14, 0, 99, 0, 4), 560);
        TeteAncienne(f);
        f.ChaineAnsi(&TArticleEleveGEP::Prenom2, 56, 25)
            .ChaineAnsi(&TArticleEleveGEP::Prenom3, 82, 25)
            .ChaineAnsi(&TArticleEleveGEP::NumeroDansEtablissement, 108, 11)
            .ChaineAnsi(&TArticleEleveGEP::NumeroNational, 124, 16)
            .Champ(&TArticleEleveGEP::Date, 144)
            .Entier(&TArticleEleveGEP::Sexe, 164, 1, false)
            .ChaineAnsi(&TArticleEleveGEP::Telephone, 300, 20)
            .Entier(&TArticleEleveGEP::AvecSMS, 321, 1, false)
            .ChaineAnsi(&TArticleEleveGEP::Adresse1, 322, 32)
            .ChaineAnsi(&TArticleEleveGEP::Adresse2, 355, 32)
            .ChaineAnsi(&TArticleEleveGEP::Adresse3, 388, 32)
            .ChaineAnsi(&TArticleEleveGEP::Adresse4, 421, 32)
            .ChaineAnsi(&TArticleEleveGEP::CodePostal, 454, 5)
            .ChaineAnsi(&TArticleEleveGEP::EMail, 476, 60)
            .Champ(&TArticleEleveGEP::DateSortieEtablissement, 544)
            .Entier(&TArticleEleveGEP::AdhesionTransport, 552, 1, false);
        if (!avant1402) {
            for (const TReferenceAncienne& r : ReferencesAvant1402)
                f.Champ(r.Champ, std::uint32_t(r.Decalage));
            f.Champ(&TArticleEleveGEP::IdPrv, 556);
        }
        TAncienEleveGEP d;
        d.AvecPaysNaissance = true;
        d.Messages = avant1402;
        d.IdPrv = !avant1402;
        f.RegleLecture([d](TNetXi& table, const unsigned char* fichier, unsigned char* memoire, int,
                           IResultat& r) { LireAncien(d, table, fichier, memoire, r); });
    }
}

QString DateCourteOuZero(double jours) {
    return QDate(1899, 12, 30)
        .addDays(static_cast<qint64>(std::floor(jours)))
        .toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// ---- Declaration ----

std::shared_ptr<const TDescriptionTable> DescriptionEleveGEP() {
    static const auto description = [] {
        TDeclarationTable<TArticleEleveGEP> t(QStringLiteral("ELEVEGEP"), QStringLiteral("TNetEleveGEP"));
        t.Champ(QStringLiteral("Nom"), &TArticleEleveGEP::Nom)
            .Champ(QStringLiteral("Prenom"), &TArticleEleveGEP::Prenom)
            .Champ(QStringLiteral("Prenom2"), &TArticleEleveGEP::Prenom2)
            .Champ(QStringLiteral("Prenom3"), &TArticleEleveGEP::Prenom3)
            .Champ(QStringLiteral("NumeroDansEtablissement"), &TArticleEleveGEP::NumeroDansEtablissement)
            .Reference(QStringLiteral("ResponsablesEleveGEP"), &TArticleEleveGEP::ResponsablesEleveGEP,
                       NomTableResponsables)
            .Champ(QStringLiteral("NumeroNational"), &TArticleEleveGEP::NumeroNational)
            .Date(QStringLiteral("Date"), &TArticleEleveGEP::Date)
            .Reference(QStringLiteral("VilleNaissance"), &TArticleEleveGEP::VilleNaissance,
                       NomTableVilleEleveGEP)
            .Reference(QStringLiteral("PaysNat"), &TArticleEleveGEP::PaysNat, NomTablePaysEleveGEP)
            .Reference(QStringLiteral("PaysNaissance"), &TArticleEleveGEP::PaysNaissance,
                       NomTablePaysEleveGEP)
            .Champ(QStringLiteral("Sexe"), &TArticleEleveGEP::Sexe)
            // The per-year parts are converted by the layouts' own rules (their references are typed
            // by year kind).
            .Octets(QStringLiteral("Annees"), &TArticleEleveGEP::Annees)
            .Reference(QStringLiteral("DivisionGEP"), &TArticleEleveGEP::DivisionGEP, NomTableDivisionGEP)
            .Champ(QStringLiteral("Telephone"), &TArticleEleveGEP::Telephone)
            .Champ(QStringLiteral("AvecSMS"), &TArticleEleveGEP::AvecSMS)
            .Champ(QStringLiteral("Adresse1"), &TArticleEleveGEP::Adresse1)
            .Champ(QStringLiteral("Adresse2"), &TArticleEleveGEP::Adresse2)
            .Champ(QStringLiteral("Adresse3"), &TArticleEleveGEP::Adresse3)
            .Champ(QStringLiteral("Adresse4"), &TArticleEleveGEP::Adresse4)
            .Champ(QStringLiteral("CodePostal"), &TArticleEleveGEP::CodePostal)
            .Reference(QStringLiteral("Ville"), &TArticleEleveGEP::Ville, NomTableVilleEleveGEP)
            .Reference(QStringLiteral("Pays"), &TArticleEleveGEP::Pays, NomTablePaysEleveGEP)
            .Reference(QStringLiteral("Provenance"), &TArticleEleveGEP::Provenance,
                       NomTableProvenanceEleveGEP)
            .Reference(QStringLiteral("MotifSortie"), &TArticleEleveGEP::MotifSortie,
                       NomTableMotifSortieEleveGEP)
            .Champ(QStringLiteral("EMail"), &TArticleEleveGEP::EMail)
            .Date(QStringLiteral("DateSortieEtablissement"), &TArticleEleveGEP::DateSortieEtablissement)
            .Champ(QStringLiteral("Marque"), &TArticleEleveGEP::Marque)
            .Champ(QStringLiteral("AdhesionTransport"), &TArticleEleveGEP::AdhesionTransport)
            .Champ(QStringLiteral("IdPrv"), &TArticleEleveGEP::IdPrv);
        const qintptr n25 = sizeof(TypeChaineCourte25);
        // Index 2: names ignoring case, then the birth date; unique.
        t.Index(true, {t.Cle(&TArticleEleveGEP::Nom, ComparerChainesCourtes, n25),
                       t.Cle(&TArticleEleveGEP::Prenom, ComparerChainesCourtes, n25),
                       t.Cle(&TArticleEleveGEP::Date, ComparerDoubleXi)});
        t.Index(false, {t.Cle(&TArticleEleveGEP::NumeroDansEtablissement, ComparerChainesCourtes,
                              sizeof(TypeChaineCourte11))});
        t.Index(false, {t.Cle(&TArticleEleveGEP::ResponsablesEleveGEP)});
        t.Index(false, {t.Cle(&TArticleEleveGEP::NumeroNational, ComparerChainesCourtes,
                              sizeof(TypeChaineCourte16))});

        t.FormatCourant(TailleArticleFichierEleveGEP)
            .Champ(&TArticleEleveGEP::Ident, 0)
            .Champ(&TArticleEleveGEP::Nom, 4)
            .Champ(&TArticleEleveGEP::Prenom, 56)
            .Champ(&TArticleEleveGEP::Prenom2, 108)
            .Champ(&TArticleEleveGEP::Prenom3, 160)
            .Champ(&TArticleEleveGEP::NumeroDansEtablissement, 212)
            .Champ(&TArticleEleveGEP::ResponsablesEleveGEP, 236)
            .Champ(&TArticleEleveGEP::NumeroNational, 240)
            .Champ(&TArticleEleveGEP::Date, 274)
            .Champ(&TArticleEleveGEP::VilleNaissance, 282)
            .Champ(&TArticleEleveGEP::PaysNat, 286)
            .Champ(&TArticleEleveGEP::PaysNaissance, 290)
            .Entier(&TArticleEleveGEP::Sexe, 294, 1, false)
            .Champ(&TArticleEleveGEP::DivisionGEP, 429)
            .Champ(&TArticleEleveGEP::Telephone, 433)
            .Entier(&TArticleEleveGEP::AvecSMS, 475, 1, false)
            .Champ(&TArticleEleveGEP::Adresse1, 476)
            .Champ(&TArticleEleveGEP::Adresse2, 542)
            .Champ(&TArticleEleveGEP::Adresse3, 608)
            .Champ(&TArticleEleveGEP::Adresse4, 674)
            .Champ(&TArticleEleveGEP::CodePostal, 740)
            .Champ(&TArticleEleveGEP::Ville, 752)
            .Champ(&TArticleEleveGEP::Pays, 756)
            .Champ(&TArticleEleveGEP::Provenance, 760)
            .Champ(&TArticleEleveGEP::MotifSortie, 764)
            .Champ(&TArticleEleveGEP::EMail, 768)
            .Champ(&TArticleEleveGEP::DateSortieEtablissement, 890)
            .Entier(&TArticleEleveGEP::AdhesionTransport, 898, 1, false)
            .Champ(&TArticleEleveGEP::IdPrv, 899)
            .RegleLecture(LireAnneesCourantes)
            .RegleEcriture(EcrireAnnees);
        DeclarerAnciens(t);

        t.Verificateur<TVerificateurResponsablesEleveGEPDEleveGEP>()
            .Verificateur<TVerificateurVilleNaissanceDEleveGEP>()
            .Verificateur<TVerificateurPaysNatDEleveGEP>()
            .Verificateur<TVerificateurPaysNaissanceDEleveGEP>()
            .Verificateur<TVerificateurMEFGEPDEleveGEP>()
            .Verificateur<TVerificateurDivisionGEPDEleveGEP>()
            .Verificateur<TVerificateurRegimeDEleveGEP>()
            .Verificateur<TVerificateurRegimeSortieDEleveGEP>()
            .Verificateur<TVerificateurStatutEleveDEleveGEP>()
            .Verificateur<TVerificateurVilleEleveGEP>()
            .Verificateur<TVerificateurMotifSortieEleveGEP>()
            .Verificateur<TVerificateurProvenanceEleveGEP>()
            .Verificateur<TVerificateurPaysDEleveGEP>()
            .Verificateur<TVerificateurNomPrenomEleveGEPSansTrim>();
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetEleveGEP::TNetEleveGEP(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionEleveGEP()), inscription_(HandlesEleveGEP, this, slot) {}

TNetEleveGEP::~TNetEleveGEP() = default;

std::unique_ptr<TNetEleveGEP> TNetEleveGEP::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                       int slot) {
    return PreparerTable(std::make_unique<TNetEleveGEP>(base, slot), version);
}

std::uint32_t TNetEleveGEP::DefautRegimeEleveGEP() const {
    return ServicesTablesRessources().NumeroParDefaut(Base(), NomTableRegimeEleveGEP);
}

std::uint32_t TNetEleveGEP::DefautRegimeSortieEleveGEP() const {
    return ServicesTablesRessources().NumeroParDefaut(Base(), NomTableRegimeSortieEleveGEP);
}

void TNetEleveGEP::InitialiserAnneesEleveGEP(TAnneeEleveGEP (&annees)[NombreGenresAnnee]) const {
    std::memset(static_cast<void*>(annees), 0, sizeof annees);
    const std::uint32_t regime = DefautRegimeEleveGEP();
    const std::uint32_t regimeSortie = DefautRegimeSortieEleveGEP();
    for (TAnneeEleveGEP& y : annees) {
        y.MEFGEP = DefautMEFGEPEleveGEP();
        y.Regime = regime;
        y.RegimeSortie = regimeSortie;
        y.StatutEleve = DefautStatutEleveEleveGEP();
    }
}

void TNetEleveGEP::InitialiserArticleEleveGEP(TArticleEleveGEP& a) const {
    std::memset(static_cast<void*>(&a), 0, sizeof a);
    a.PaysNat = DefautPaysNatEleveGEP();
    a.PaysNaissance = DefautPaysNaissanceEleveGEP();
    a.Pays = DefautPaysEleveGEP();
    a.VilleNaissance = DefautVilleNaissanceEleveGEP();
    a.Ville = DefautVilleEleveGEP();
    InitialiserAnneesEleveGEP(a.Annees);
    a.Provenance = DefautProvenanceEleveGEP();
    a.MotifSortie = DefautMotifSortieEleveGEP();
    a.IdPrv = -1;
}

IResultat TNetEleveGEP::DecalerDates(int n) {
    TArticleEleveGEP& a = Courant();
    TDecalageDatesBase::DecalerDate(a.DateSortieEtablissement, n, true);
    TDecalageDatesBase::DecalerDate(a.Date, n, false);
    for (TAnneeEleveGEP& y : a.Annees) {
        TDecalageDatesBase::DecalerDate(y.DateDebutScolarite, n, true);
        TDecalageDatesBase::DecalerDate(y.DateFinScolarite, n, true);
    }
    return ModifierArticleCourant();
}

// ---- Record access and searches ----

bool TNetEleveGEP::EleveGEPExiste(std::uint32_t numero) const {
    return Handle() != nullptr && numero != 0 && Handle()->XiExiste(numero);
}

std::uint32_t TNetEleveGEP::IdentDEleveGEP(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetEleveGEP::NumeroDEleveGEPParIdent(std::uint32_t ident) {
    XiGardeCourant garde(*Handle());
    return ChercherEleveGEPParIdent(ident) ? Handle()->XiNumeroCourant() : 0;
}

bool TNetEleveGEP::ChercherEleveGEPParIdent(std::uint32_t ident) {
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

bool TNetEleveGEP::ChercherEleveGEPParNomPrenomDate(const TypeChaineCourte25& nom,
                                                    const TypeChaineCourte25& prenom, double date) {
    Courant().Nom = nom;
    Courant().Prenom = prenom;
    Courant().Date = date;
    Handle()->XiChercher(2);
    return Handle()->XiStatut() == 1;
}

bool TNetEleveGEP::ChercherEleveGEPParNumeroDansEtablissement(const TypeChaineCourte11& numero) {
    Courant().NumeroDansEtablissement = numero;
    Handle()->XiChercher(3);
    return Handle()->XiStatut() == 1;
}

bool TNetEleveGEP::ChercherEleveGEPParNumeroNational(const TypeChaineCourte16& numeroNational) {
    Courant().NumeroNational = numeroNational;
    Handle()->XiChercher(5);
    return Handle()->XiStatut() == 1;
}

bool TNetEleveGEP::ChercherEleveGEPParNumeroEtIdentite(const TypeChaineCourte11& numero,
                                                       const TypeChaineCourte25& nom,
                                                       const TypeChaineCourte25& prenom, double date) {
    if (!ChercherEleveGEPParNumeroDansEtablissement(numero)) return false;
    const TArticleEleveGEP& a = Courant();
    const int egaux = (ComparerTextes(a.Nom.VersChaine(), nom.VersChaine()) == 0 ? 1 : 0) +
                      (ComparerTextes(a.Prenom.VersChaine(), prenom.VersChaine()) == 0 ? 1 : 0) +
                      (a.Date == date ? 1 : 0);
    return egaux >= 2;
}

// ---- Walks ----

bool TNetEleveGEP::ParcourirSi(int numIndex, const std::function<bool(const TArticleEleveGEP&)>& filtre,
                               const TAction& action) {
    if (Handle() == nullptr) return false;
    XiGardeCourant garde(*Handle());
    // The students are listed before any action runs, so that an action may change or delete them.
    std::vector<std::uint32_t> numeros;
    for (std::uint32_t n : Handle()->XiListerNumeros(numIndex)) {
        TArticleEleveGEP a;
        if (LireArticle(n, a) && (!filtre || filtre(a))) numeros.push_back(n);
    }
    for (std::uint32_t n : numeros)
        if (Handle()->XiLire(n) && action()) return true;
    return false;
}

bool TNetEleveGEP::ParcourirAnnees(std::uint32_t TAnneeEleveGEP::*champ, std::uint32_t valeur,
                                   TGenresAnnee genres, const TAction& action) {
    if (Handle() == nullptr) return false;
    XiGardeCourant garde(*Handle());
    std::vector<std::uint32_t> numeros;
    for (std::uint32_t n : Handle()->XiListerNumeros(0)) {
        TArticleEleveGEP a;
        if (!LireArticle(n, a)) continue;
        for (int k = 0; k < NombreGenresAnnee; ++k)
            if ((genres & (1u << k)) != 0 && a.Annees[k].*champ == valeur) numeros.push_back(n);
    }
    for (std::uint32_t n : numeros)
        if (Handle()->XiLire(n) && action()) return true;
    return false;
}

bool TNetEleveGEP::ParcourirElevesGEP(int numIndex, const TAction& action) {
    return ParcourirSi(numIndex, {}, action);
}

bool TNetEleveGEP::ParcourirElevesGEPDeResponsables(std::uint32_t v, const TAction& action) {
    return ParcourirSi(
        4, [v](const TArticleEleveGEP& a) { return a.ResponsablesEleveGEP == v; }, action);
}
bool TNetEleveGEP::ParcourirElevesGEPDeVilleNaissance(std::uint32_t v, const TAction& action) {
    return ParcourirSi(
        0, [v](const TArticleEleveGEP& a) { return a.VilleNaissance == v; }, action);
}
bool TNetEleveGEP::ParcourirElevesGEPDePaysNat(std::uint32_t v, const TAction& action) {
    return ParcourirSi(
        0, [v](const TArticleEleveGEP& a) { return a.PaysNat == v; }, action);
}
bool TNetEleveGEP::ParcourirElevesGEPDePaysNaissance(std::uint32_t v, const TAction& action) {
    return ParcourirSi(
        0, [v](const TArticleEleveGEP& a) { return a.PaysNaissance == v; }, action);
}
bool TNetEleveGEP::ParcourirElevesGEPDeDivisionGEP(std::uint32_t v, const TAction& action) {
    return ParcourirSi(
        0, [v](const TArticleEleveGEP& a) { return a.DivisionGEP == v; }, action);
}
bool TNetEleveGEP::ParcourirElevesGEPDeVille(std::uint32_t v, const TAction& action) {
    return ParcourirSi(
        2, [v](const TArticleEleveGEP& a) { return a.Ville == v; }, action);
}
bool TNetEleveGEP::ParcourirElevesGEPDePays(std::uint32_t v, const TAction& action) {
    return ParcourirSi(
        2, [v](const TArticleEleveGEP& a) { return a.Pays == v; }, action);
}
bool TNetEleveGEP::ParcourirElevesGEPDeProvenance(std::uint32_t v, const TAction& action) {
    return ParcourirSi(
        0, [v](const TArticleEleveGEP& a) { return a.Provenance == v; }, action);
}
bool TNetEleveGEP::ParcourirElevesGEPDeMotifSortie(std::uint32_t v, const TAction& action) {
    return ParcourirSi(
        0, [v](const TArticleEleveGEP& a) { return a.MotifSortie == v; }, action);
}
bool TNetEleveGEP::ParcourirElevesGEPDeMEFGEP(std::uint32_t v, TGenresAnnee g, const TAction& action) {
    return ParcourirAnnees(&TAnneeEleveGEP::MEFGEP, v, g, action);
}
bool TNetEleveGEP::ParcourirElevesGEPDeRegime(std::uint32_t v, TGenresAnnee g, const TAction& action) {
    return ParcourirAnnees(&TAnneeEleveGEP::Regime, v, g, action);
}
bool TNetEleveGEP::ParcourirElevesGEPDeRegimeSortie(std::uint32_t v, TGenresAnnee g, const TAction& action) {
    return ParcourirAnnees(&TAnneeEleveGEP::RegimeSortie, v, g, action);
}
bool TNetEleveGEP::ParcourirElevesGEPDeStatutEleve(std::uint32_t v, TGenresAnnee g, const TAction& action) {
    return ParcourirAnnees(&TAnneeEleveGEP::StatutEleve, v, g, action);
}

// ---- Collectors ----

bool TNetEleveGEP::AjouterEleveGEPCourantATableau(TArrayOfNumero& tableau) {
    tableau.Ajouter(Handle()->XiNumeroCourant());
    return false;
}

bool TNetEleveGEP::AjouterEleveGEPCourantAIndices(TypeTableauIndices& indices) {
    indices.AjouterIndice(Handle()->XiNumeroCourant());
    return false;
}

#define ZEF_COLLECTEUR(Nom, Parcours)                                                                        \
    int TNetEleveGEP::Nom(TArrayOfNumero& tableau, std::uint32_t valeur) {                                   \
        tableau.Vider();                                                                                     \
        Parcours(valeur, [&] { return AjouterEleveGEPCourantATableau(tableau); });                           \
        return tableau.Nombre();                                                                             \
    }
ZEF_COLLECTEUR(TableauElevesGEPDeResponsables, ParcourirElevesGEPDeResponsables)
ZEF_COLLECTEUR(TableauElevesGEPDeVilleNaissance, ParcourirElevesGEPDeVilleNaissance)
ZEF_COLLECTEUR(TableauElevesGEPDePaysNat, ParcourirElevesGEPDePaysNat)
ZEF_COLLECTEUR(TableauElevesGEPDePaysNaissance, ParcourirElevesGEPDePaysNaissance)
ZEF_COLLECTEUR(TableauElevesGEPDeDivisionGEP, ParcourirElevesGEPDeDivisionGEP)
ZEF_COLLECTEUR(TableauElevesGEPDeVille, ParcourirElevesGEPDeVille)
ZEF_COLLECTEUR(TableauElevesGEPDePays, ParcourirElevesGEPDePays)
ZEF_COLLECTEUR(TableauElevesGEPDeProvenance, ParcourirElevesGEPDeProvenance)
ZEF_COLLECTEUR(TableauElevesGEPDeMotifSortie, ParcourirElevesGEPDeMotifSortie)
#undef ZEF_COLLECTEUR

#define ZEF_COLLECTEUR_ANNEES(Nom, Parcours)                                                                 \
    int TNetEleveGEP::Nom(TArrayOfNumero& tableau, std::uint32_t valeur, TGenresAnnee genres) {              \
        tableau.Vider();                                                                                     \
        Parcours(valeur, genres, [&] { return AjouterEleveGEPCourantATableau(tableau); });                   \
        return tableau.Nombre();                                                                             \
    }
ZEF_COLLECTEUR_ANNEES(TableauElevesGEPDeMEFGEP, ParcourirElevesGEPDeMEFGEP)
ZEF_COLLECTEUR_ANNEES(TableauElevesGEPDeRegime, ParcourirElevesGEPDeRegime)
ZEF_COLLECTEUR_ANNEES(TableauElevesGEPDeRegimeSortie, ParcourirElevesGEPDeRegimeSortie)
ZEF_COLLECTEUR_ANNEES(TableauElevesGEPDeStatutEleve, ParcourirElevesGEPDeStatutEleve)
#undef ZEF_COLLECTEUR_ANNEES

// ---- Import helpers ----

void TNetEleveGEP::AffecterMarqueEleveGEP(bool valeur) {
    Courant().Marque = valeur;
    Handle()->XiModifier();
}

void TNetEleveGEP::EffacerMarquesElevesGEP() {
    ParcourirElevesGEP(0, [this] {
        AffecterMarqueEleveGEP(false);
        return false;
    });
}

bool TNetEleveGEP::EleveGEPDivisionDansEtablissement(std::uint32_t etablissement, bool sansDivision) {
    const std::uint32_t division = Courant().DivisionGEP;
    if (division == DefautDivisionGEPEleveGEP()) return sansDivision;
    auto* divisions = dynamic_cast<TNetDivisionGEP*>(Base().TableXi(NomTableDivisionGEP));
    if (divisions == nullptr || divisions->Handle() == nullptr) return false;
    TArticleDivisionGEP d;
    return divisions->LireArticle(division, d) && d.Etablissement == etablissement;
}

bool TNetEleveGEP::EleveGEPDivisionDansEtablissements(const std::vector<std::uint32_t>* etablissements,
                                                      bool sansDivision, std::uint32_t& etablissement) {
    if (etablissements == nullptr) return false;
    for (std::uint32_t e : *etablissements)
        if (EleveGEPDivisionDansEtablissement(e, sansDivision)) {
            etablissement = e;
            return true;
        }
    return false;
}

bool TNetEleveGEP::EleveGEPSortiAvant(double date) const {
    const double sortie = static_cast<const TArticleEleveGEP*>(Handle()->Tampon())->DateSortieEtablissement;
    if (date == 0) date = double(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
    return sortie != 0 && sortie < date;
}

bool TNetEleveGEP::VerifierNomsElevesGEPSansEspaces(TOptionsVerification* options) {
    TVerificateurNomPrenomEleveGEPSansTrim verificateur;
    verificateur.AffecterTable(this);
    return !EstEchec(VerifierAvec(options, verificateur));
}

// ---- Texts ----

QString TNetEleveGEP::NumeroDansEtablissementEleveGEPCourant() {
    return Courant().NumeroDansEtablissement.VersChaine();
}

QString TNetEleveGEP::NumeroDansEtablissementDEleveGEP(std::uint32_t numero) const {
    TArticleEleveGEP a;
    return Handle() != nullptr && LireArticle(numero, a) ? a.NumeroDansEtablissement.VersChaine() : QString();
}

QString TNetEleveGEP::DateNaissanceEleveGEPCourant() {
    const double d = Courant().Date;
    return d <= 0 ? QString() : TexteDateCourte(d);
}

QString TNetEleveGEP::SexeEleveGEPCourant() {
    return Traduire(Courant().Sexe ? QStringLiteral("WinAffEleveF") : QStringLiteral("WinAffEleveM"));
}

QString TNetEleveGEP::AvecSMSEleveGEPCourant() {
    return Courant().AvecSMS ? QStringLiteral("OUI") : QStringLiteral("NON");
}

QString TNetEleveGEP::DateSortieEleveGEPCourant() {
    return DateCourteOuZero(Courant().DateSortieEtablissement);
}

QString TNetEleveGEP::VilleEleveGEPCourant() {
    return ServicesTablesRessources().LibelleReference(Base(), NomTableVilleEleveGEP, Courant().Ville);
}

QString TNetEleveGEP::PaysEleveGEPCourant() {
    return ServicesTablesRessources().LibelleReference(Base(), NomTablePaysEleveGEP, Courant().Pays);
}

// ---- Dumps ----

QString TNetEleveGEP::DumpEleveGEPCourant(TChampsDumpEleveGEP champs, const QString& suffixe, int indentation,
                                          bool recursif, bool avecIdents) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("EleveGEP"), indentation);
    const TArticleEleveGEP a = Courant();
    const std::uint32_t numero = Handle()->XiNumeroCourant();
    const auto champ = [&](int i) { return (champs & ChampDumpEleveGEP(i)) != 0; };
    const auto ref = [&](const QString& table, std::uint32_t n) {
        return avecIdents ? IdentDe(Base(), table, n) : n;
    };
    if (champs != 0) {
        s += QStringLiteral(" :");
        const QString textes[22] = {
            QStringLiteral("N°%1;").arg(numero),
            QStringLiteral("Ident = %1;").arg(a.Ident),
            QStringLiteral("Nom = '%1';").arg(a.Nom.VersChaine()),
            QStringLiteral("Prenom = '%1';").arg(a.Prenom.VersChaine()),
            QStringLiteral("Prenom2 = '%1';").arg(a.Prenom2.VersChaine()),
            QStringLiteral("Prenom3 = '%1';").arg(a.Prenom3.VersChaine()),
            QStringLiteral("NumeroDansEtablissement = %1;").arg(a.NumeroDansEtablissement.VersChaine()),
            QStringLiteral("ResponsablesEleveGEP = %1;")
                .arg(ref(NomTableResponsables, a.ResponsablesEleveGEP)),
            QStringLiteral("NumeroNational = '%1';").arg(a.NumeroNational.VersChaine()),
            QStringLiteral("Date = %1; VilleNaissance = %2; NumeroPaysNat = %3; Sexe = %4;")
                .arg(DateNaissanceEleveGEPCourant())
                .arg(ref(NomTableVilleEleveGEP, a.VilleNaissance))
                .arg(ref(NomTablePaysEleveGEP, a.PaysNat))
                .arg(SexeEleveGEPCourant()),
            QStringLiteral("DivisionGEP = %1;").arg(ref(NomTableDivisionGEP, a.DivisionGEP)),
            QStringLiteral("Telephone = '%1';").arg(a.Telephone.VersChaine()),
            QStringLiteral("AvecSMS = '%1';").arg(AvecSMSEleveGEPCourant()),
            QStringLiteral("Adresse1 = '%1';").arg(a.Adresse1.VersChaine()),
            QStringLiteral("Adresse2 = '%1';").arg(a.Adresse2.VersChaine()),
            QStringLiteral("Adresse3 = '%1';").arg(a.Adresse3.VersChaine()),
            QStringLiteral("Adresse4 = '%1';").arg(a.Adresse4.VersChaine()),
            QStringLiteral("Code postal = '%1';").arg(a.CodePostal.VersChaine()),
            QStringLiteral("EMail = '%1';").arg(a.EMail.VersChaine()),
            QStringLiteral("DateSortieEtablissement = '%1';").arg(DateSortieEleveGEPCourant()),
            QStringLiteral("Ville = '%1';").arg(VilleEleveGEPCourant()),
            QStringLiteral("Pays = '%1';").arg(PaysEleveGEPCourant()),
        };
        for (int i = 0; i < 22; ++i)
            if (champ(i)) s += QLatin1Char(' ') + textes[i];
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    if (recursif && champs != 0) {
        TServicesTablesRessources& services = ServicesTablesRessources();
        const auto sous = [&](const QString& table, std::uint32_t n) {
            s += QStringLiteral("\r\n") +
                 services.DumpReference(Base(), table, n, indentation + 2, avecIdents);
        };
        if (champ(7) && a.ResponsablesEleveGEP != 0) sous(NomTableResponsables, a.ResponsablesEleveGEP);
        if (champ(9) && a.VilleNaissance != 0) sous(NomTableVilleEleveGEP, a.VilleNaissance);
        if (champ(9) && a.PaysNat != 0) sous(NomTablePaysEleveGEP, a.PaysNat);
        if (champ(10) && a.DivisionGEP != 0) {
            auto* divisions = dynamic_cast<TNetDivisionGEP*>(Base().TableXi(NomTableDivisionGEP));
            s += QStringLiteral("\r\n");
            if (divisions != nullptr && divisions->Handle() != nullptr)
                s += divisions->DumpDivisionGEP(a.DivisionGEP, ChampDumpDivisionGEP(2), {}, indentation + 2,
                                                avecIdents, recursif);
        }
    }
    return s;
}

QString TNetEleveGEP::DumpEleveGEP(std::uint32_t numero, TChampsDumpEleveGEP champs, const QString& suffixe,
                                   bool recursif, bool avecIdents, int indentation) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("EleveGEP"), suffixe, indentation, [&] {
        return DumpEleveGEPCourant(champs, suffixe, indentation, recursif, avecIdents);
    });
}

// ---- Current base slot ----

bool EleveGEPExiste(std::uint32_t Numero) {
    TNetEleveGEP* t = ElevesGEPBaseCourante();
    return t != nullptr && t->EleveGEPExiste(Numero);
}

std::uint32_t IdentDEleveGEP(std::uint32_t Numero) {
    TNetEleveGEP* t = ElevesGEPBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t->IdentDEleveGEP(Numero) : 0;
}

std::uint32_t NumeroDEleveGEPParIdent(std::uint32_t Ident) {
    TNetEleveGEP* t = ElevesGEPBaseCourante();
    return t != nullptr && t->Handle() != nullptr ? t->NumeroDEleveGEPParIdent(Ident) : 0;
}

std::uint32_t NumeroDEleveGEPParDefaut() {
    return 0;
}

// ---- Class-level search ----

bool TEleveGEP::ChercherParNomPrenomDate(TNetEleveGEP& table, const TypeChaineCourte25& nom,
                                         const TypeChaineCourte25& prenom, std::uint32_t& numero,
                                         double date) {
    numero = 0;
    if (table.Handle() == nullptr) return false;
    TArticleEleveGEP cle;
    table.InitialiserArticleEleveGEP(cle);
    cle.Nom = nom;
    cle.Prenom = prenom;
    cle.Date = date;
    TParcoursXi p;
    table.Handle()->XiParcoursDebutCle(p, 2, &cle);
    TArticleEleveGEP a;
    if (!table.Handle()->XiParcoursSuivant(p, &a)) return false;
    if (!a.Nom.Egal(nom) || !a.Prenom.Egal(prenom) || a.Date != date) return false;
    numero = p.Numero;
    return true;
}

// ---- Merge ----

namespace {

// Translates a source record number into the destination's; false when it has no translation.
bool TraduireReference(INetBaseTables& destination, const QString& table, std::uint32_t& numero) {
    TNetXi* t = destination.TableXi(table);
    return t != nullptr && TraduireNumero(numero, t);
}

IResultat FusionnerEleveGEP(TNetXi& destination, const void* article, TNetParametresFusion& p) {
    TNetEleveGEP& eleves = EnEleves(destination);
    TArticleEleveGEP a;
    std::memcpy(static_cast<void*>(&a), article, sizeof a);
    INetBaseTables& base = destination.Base();
    const auto ignore = [&](const QString& raison) -> IResultat {
        return std::make_shared<TErreur>(QStringLiteral("Élève GEP '%1 %2' non fusionné : %3")
                                             .arg(a.Nom.VersChaine(), a.Prenom.VersChaine(), raison));
    };
    const auto obligatoire = [&](const QString& table, std::uint32_t& n) {
        return n == 0 || TraduireReference(base, table, n);
    };
    std::uint32_t numeroSource = 0;
    if (TNetXi* source = p.TableSource(); source != nullptr && source->Handle() != nullptr) {
        numeroSource = source->Handle()->XiNumeroCourant();
        if (std::uint32_t ident = 0;
            numeroSource == 0 || !source->IdentDeNumero(numeroSource, ident) || ident != a.Ident)
            source->NumeroDIdent(a.Ident, numeroSource);
    }
    if (!obligatoire(NomTableResponsables, a.ResponsablesEleveGEP) ||
        !obligatoire(NomTableVilleEleveGEP, a.VilleNaissance) ||
        !obligatoire(NomTablePaysEleveGEP, a.PaysNat) || !obligatoire(NomTablePaysEleveGEP, a.PaysNaissance))
        return ignore(QStringLiteral("identité sans correspondance"));
    const bool strict = p.Genre == 3;
    for (TAnneeEleveGEP& y : a.Annees) {
        struct {
            std::uint32_t* Champ;
            const QString* Table;
            bool Toujours;
            std::uint32_t Defaut;
        } const champs[] = {
            {&y.MEFGEP, &NomTableMEFGEP, false, eleves.DefautMEFGEPEleveGEP()},
            {&y.Regime, &NomTableRegimeEleveGEP, true, eleves.DefautRegimeEleveGEP()},
            {&y.RegimeSortie, &NomTableRegimeSortieEleveGEP, true, eleves.DefautRegimeSortieEleveGEP()},
            {&y.StatutEleve, &NomTableStatutEleveEleveGEP, false, eleves.DefautStatutEleveEleveGEP()},
        };
        for (const auto& c : champs) {
            if (!c.Toujours && *c.Champ == 0) continue;
            if (TraduireReference(base, *c.Table, *c.Champ)) continue;
            if (strict) return ignore(QStringLiteral("%1 sans correspondance").arg(*c.Table));
            *c.Champ = c.Defaut;
        }
    }
    if (a.DivisionGEP != 0 && !TraduireReference(base, NomTableDivisionGEP, a.DivisionGEP)) {
        if (strict) return ignore(QStringLiteral("division GEP sans correspondance"));
        a.DivisionGEP = TNetDivisionGEP::NumeroDeDivisionGEPParDefaut();
    }
    if (!obligatoire(NomTableVilleEleveGEP, a.Ville) ||
        !obligatoire(NomTableProvenanceEleveGEP, a.Provenance) ||
        !obligatoire(NomTableMotifSortieEleveGEP, a.MotifSortie) ||
        !obligatoire(NomTablePaysEleveGEP, a.Pays))
        return ignore(QStringLiteral("adresse ou scolarité sans correspondance"));
    std::uint32_t numero = 0;
    if (!TEleveGEP::ChercherParNomPrenomDate(eleves, a.Nom, a.Prenom, numero, a.Date)) {
        TOrdreCreerEleveGEPSurModele ordre(eleves, a, ModeFaire);
        const IResultat r = ordre.Executer();
        numero = ordre.GetArticleCree();
        if (EstEchec(r) || numero == 0) {
            IResultat e = ignore(QStringLiteral("création refusée"));
            if (r) e->AjouterResultat(r);
            return e;
        }
    }
    if (numeroSource != 0) AjouterTraduction(&destination, numeroSource, numero);
    return {};
}

} // namespace

void EnregistrerFusionEleveGEP() {
    DefinirReglesFusion(QStringLiteral("ELEVEGEP"),
                        TDeclarationReglesFusion().FusionnerArticle(FusionnerEleveGEP).Construire());
}

// ---- Verifiers ----

TNetEleveGEP& TVerificateurEleveGEP::Eleves() const {
    return static_cast<TNetEleveGEP&>(*Table());
}

QString TVerificateurEleveGEP::DumpNumero() const {
    return Eleves().DumpEleveGEPCourant(ChampDumpEleveGEP(0), {}, 0);
}

bool TVerificateurEleveGEP::Vivant(const QString& table, std::uint32_t numero) const {
    return ArticleVivant(Table()->Base(), table, numero);
}

IResultat TVerificateurEleveGEP::Corriger(TOptionsVerificationArticle& options,
                                          const std::function<void()>& reparer, const QString& message) {
    TNetEleveGEP& t = Eleves();
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString dump = DumpNumero();
    if (options.NombreCorrections != 1) {
        options.Arret = true;
        options.Continuer = false;
        IResultat r;
        try {
            r = TOrdreSupprimerEleveGEP(t, false, ModeFaire).Executer();
        } catch (const std::exception&) {
            r = std::make_shared<TErreur>(QStringLiteral("Suppression impossible"));
        }
        return std::make_shared<TErreur>((EstEchec(r)
                                              ? QStringLiteral("Suppression impossible pour le EleveGEP")
                                              : QStringLiteral("Suppression du EleveGEP")) +
                                         dump);
    }
    reparer();
    t.Handle()->XiLire(numero);
    return std::make_shared<TErreur>(message + dump);
}

namespace {

void ExecuterSurCourant(TNetEleveGEP& t, TModificationEleveGEP m) {
    TOrdreModifierEleveGEP ordre(t, std::move(m), ModeFaire);
    ordre.Executer();
}

} // namespace

IResultat TVerificateurReferenceEleveGEP::VerifierArticle(TOptionsVerificationArticle&) {
    const std::uint32_t v = Valeur();
    if (v == 0 || Vivant(TableReferencee(), v)) return {};
    return std::make_shared<TErreur>(QStringLiteral("%1 incorrect pour le EleveGEP ").arg(NomChamp()) +
                                     DumpNumero());
}

IResultat TVerificateurReferenceEleveGEP::CorrigerArticle(TOptionsVerificationArticle& options) {
    return Corriger(
        options, [this] { Reparer(); }, QStringLiteral("Correction %1 pour le EleveGEP ").arg(NomChamp()));
}

#define ZEF_VERIFICATEUR(Classe, Champ, Table, Texte, Modification, Defaut)                                  \
    std::uint32_t Classe::Valeur() const {                                                                   \
        return Eleves().Courant().Champ;                                                                     \
    }                                                                                                        \
    QString Classe::TableReferencee() const {                                                                \
        return Table;                                                                                        \
    }                                                                                                        \
    QString Classe::NomChamp() const {                                                                       \
        return QStringLiteral(Texte);                                                                        \
    }                                                                                                        \
    void Classe::Reparer() {                                                                                 \
        ExecuterSurCourant(Eleves(), Modification(Eleves().Defaut()));                                       \
    }
ZEF_VERIFICATEUR(TVerificateurResponsablesEleveGEPDEleveGEP, ResponsablesEleveGEP, NomTableResponsables,
                 "NumeroResponsablesEleveGEP", ModificationResponsablesEleveGEPEleveGEP,
                 DefautResponsablesEleveGEP)
ZEF_VERIFICATEUR(TVerificateurVilleNaissanceDEleveGEP, VilleNaissance, NomTableVilleEleveGEP,
                 "NumeroVilleNaissance", ModificationVilleNaissanceEleveGEP, DefautVilleNaissanceEleveGEP)
ZEF_VERIFICATEUR(TVerificateurPaysNatDEleveGEP, PaysNat, NomTablePaysEleveGEP, "NumeroPaysNat",
                 ModificationPaysNatEleveGEP, DefautPaysNatEleveGEP)
ZEF_VERIFICATEUR(TVerificateurPaysNaissanceDEleveGEP, PaysNaissance, NomTablePaysEleveGEP,
                 "NumeroPaysNaissance", ModificationPaysNaissanceEleveGEP, DefautPaysNaissanceEleveGEP)
ZEF_VERIFICATEUR(TVerificateurDivisionGEPDEleveGEP, DivisionGEP, NomTableDivisionGEP, "NumeroDivision",
                 ModificationDivisionGEPEleveGEP, DefautDivisionGEPEleveGEP)
ZEF_VERIFICATEUR(TVerificateurVilleEleveGEP, Ville, NomTableVilleEleveGEP, "NumeroVille",
                 ModificationVilleEleveGEP, DefautVilleEleveGEP)
ZEF_VERIFICATEUR(TVerificateurMotifSortieEleveGEP, MotifSortie, NomTableMotifSortieEleveGEP,
                 "NumeroMotifSortie", ModificationMotifSortieEleveGEP, DefautMotifSortieEleveGEP)
ZEF_VERIFICATEUR(TVerificateurProvenanceEleveGEP, Provenance, NomTableProvenanceEleveGEP, "NumeroProvenance",
                 ModificationProvenanceEleveGEP, DefautProvenanceEleveGEP)
ZEF_VERIFICATEUR(TVerificateurPaysDEleveGEP, Pays, NomTablePaysEleveGEP, "NumeroPays",
                 ModificationPaysEleveGEP, DefautPaysEleveGEP)
#undef ZEF_VERIFICATEUR

IResultat TVerificateurAnneeEleveGEP::VerifierArticle(TOptionsVerificationArticle&) {
    GenresFautifs = 0;
    const TArticleEleveGEP& a = Eleves().Courant();
    for (int k = 0; k < NombreGenresAnnee; ++k) {
        const std::uint32_t v = Valeur(a.Annees[k]);
        if ((v == 0 && !Obligatoire()) || Vivant(TableReferencee(), v)) continue;
        GenresFautifs = TGenresAnnee(GenresFautifs | (1u << k));
    }
    if (GenresFautifs == 0) return {};
    return std::make_shared<TErreur>(QStringLiteral("%1 incorrect pour le EleveGEP ").arg(NomChamp()) +
                                     DumpNumero());
}

IResultat TVerificateurAnneeEleveGEP::CorrigerArticle(TOptionsVerificationArticle& options) {
    return Corriger(
        options,
        [this] {
            for (int k = 0; k < NombreGenresAnnee; ++k)
                if ((GenresFautifs & (1u << k)) != 0) Reparer(k);
        },
        QStringLiteral("Correction %1 pour le EleveGEP ").arg(NomChamp()));
}

#define ZEF_VERIFICATEUR_ANNEE(Classe, Champ, Table, Requis, Texte, Modification, Defaut)                    \
    std::uint32_t Classe::Valeur(const TAnneeEleveGEP& annee) const {                                        \
        return annee.Champ;                                                                                  \
    }                                                                                                        \
    QString Classe::TableReferencee() const {                                                                \
        return Table;                                                                                        \
    }                                                                                                        \
    bool Classe::Obligatoire() const {                                                                       \
        return Requis;                                                                                       \
    }                                                                                                        \
    QString Classe::NomChamp() const {                                                                       \
        return QStringLiteral(Texte);                                                                        \
    }                                                                                                        \
    void Classe::Reparer(int genreAnnee) {                                                                   \
        ExecuterSurCourant(Eleves(), Modification(Eleves().Defaut(), genreAnnee));                           \
    }
ZEF_VERIFICATEUR_ANNEE(TVerificateurMEFGEPDEleveGEP, MEFGEP, NomTableMEFGEP, false, "NumeroMEF",
                       ModificationMEFGEPEleveGEP, DefautMEFGEPEleveGEP)
ZEF_VERIFICATEUR_ANNEE(TVerificateurRegimeDEleveGEP, Regime, NomTableRegimeEleveGEP, true, "NumeroRegime",
                       ModificationRegimeEleveGEP, DefautRegimeEleveGEP)
ZEF_VERIFICATEUR_ANNEE(TVerificateurRegimeSortieDEleveGEP, RegimeSortie, NomTableRegimeSortieEleveGEP, true,
                       "NumeroRegimeSortie", ModificationRegimeSortieEleveGEP, DefautRegimeSortieEleveGEP)
ZEF_VERIFICATEUR_ANNEE(TVerificateurStatutEleveDEleveGEP, StatutEleve, NomTableStatutEleveEleveGEP, false,
                       "NumeroStatutEleve", ModificationStatutEleveEleveGEP, DefautStatutEleveEleveGEP)
#undef ZEF_VERIFICATEUR_ANNEE

namespace {

// Both names without their outer blanks, compared as the 52-byte short strings.
bool NomsSansBlancs(const TArticleEleveGEP& a, QString& nom, QString& prenom) {
    nom = SansBlancsExterieurs(a.Nom.VersChaine());
    prenom = SansBlancsExterieurs(a.Prenom.VersChaine());
    return a.Nom.Egal(TypeChaineCourte25(nom)) && a.Prenom.Egal(TypeChaineCourte25(prenom));
}

} // namespace

IResultat TVerificateurNomPrenomEleveGEPSansTrim::VerifierArticle(TOptionsVerificationArticle&) {
    TNetEleveGEP& t = Eleves();
    const TArticleEleveGEP a = t.Courant();
    QString nom, prenom;
    if (NomsSansBlancs(a, nom, prenom)) return {};
    std::uint32_t autre = 0;
    const bool existe = TEleveGEP::ChercherParNomPrenomDate(t, TypeChaineCourte25(nom),
                                                            TypeChaineCourte25(prenom), autre, a.Date);
    return std::make_shared<TErreur>(
        (existe ? QStringLiteral("L'eleve GEP courant existe déjà sans espaces")
                : QStringLiteral("Le nom ou prenom de l'eleve courant existe contient des espaces")) +
        DumpNumero());
}

IResultat TVerificateurNomPrenomEleveGEPSansTrim::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetEleveGEP& t = Eleves();
    if (options.NombreCorrections != 1) return Corriger(options, {}, {});
    TArticleEleveGEP copie = t.Courant();
    QString nom, prenom;
    NomsSansBlancs(copie, nom, prenom);
    copie.Nom = nom;
    copie.Prenom = prenom;
    std::uint32_t autre = 0;
    for (int i = 1;
         i < 99 && TEleveGEP::ChercherParNomPrenomDate(t, copie.Nom, copie.Prenom, autre, copie.Date); ++i) {
        copie.Nom = nom + QStringLiteral("_%1").arg(i);
        copie.Prenom = prenom + QStringLiteral("_%1").arg(i);
    }
    const std::uint32_t numero = t.Handle()->XiNumeroCourant();
    const QString dump = DumpNumero();
    TOrdreModifierEleveGEPSurModele ordre(t, copie, ModeFaire);
    const IResultat r = ordre.Executer();
    t.Handle()->XiLire(numero);
    if (EstEchec(r)) {
        // A refused rename is reported as such; the next attempt deletes the record.
        auto erreur =
            std::make_shared<TErreur>(QStringLiteral("Correction impossible nom et prenom ") + dump);
        erreur->AjouterResultat(r);
        return erreur;
    }
    return std::make_shared<TErreur>(QStringLiteral("Correction nom et prenom ") + dump);
}
