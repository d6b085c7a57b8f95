#include "model/eleves/WinEleve.h"

#include "core/Dictionnaire.h"
#include "database/BasesOuvertes.h"
#include "database/FusionBase.h"
#include "model/ecole/WinDivisionGEP.h"
#include "model/ecole/WinProfesseur.h"

#include <QtCore/QtEndian>
#include <bit>
#include <cstring>

THandlesTable<TNetEleve> HandlesEleve{};

TNetEleve* ElevesBaseCourante() {
    return TableDeSlot(HandlesEleve, NumeroBaseCourante());
}

TNetEleve* TableEleve(INetBaseTables& base) {
    return dynamic_cast<TNetEleve*>(base.TableXi(QStringLiteral("ELEVE")));
}

namespace {

// ---- Raw little-endian reads and writes of a file record ----

std::uint32_t LireU32(const unsigned char* f, std::uint32_t decalage) {
    return qFromLittleEndian<quint32>(f + decalage);
}

double LireDate(const unsigned char* f, std::uint32_t decalage) {
    return std::bit_cast<double>(qFromLittleEndian<quint64>(f + decalage));
}

void EcrireU32(unsigned char* f, std::uint32_t decalage, std::uint32_t v) {
    qToLittleEndian<quint32>(v, f + decalage);
}

void EcrireDate(unsigned char* f, std::uint32_t decalage, double v) {
    qToLittleEndian<quint64>(std::bit_cast<quint64>(v), f + decalage);
}

// A one-byte-length Windows-1252 string of n characters (the length byte is bounded by n).
QString LireAnsi(const unsigned char* f, std::uint32_t decalage, int n) {
    return ChaineAnsiQuelconqueVersChaine(f + decalage, n);
}

// ---- References, translated against the tables of the table's own base ----

// `t`: the table named `nomTable`, looked up once per record by the caller (null when absent).
std::uint32_t NumeroLu(TNetXi& table, TNetXi* t, const QString& nomTable, std::uint32_t ident,
                       bool obligatoire, IResultat& resultat) {
    if (t != nullptr) return t->NumeroDIdentLu(ident, obligatoire, table, resultat, false, 0);
    if (ident == 0 && !obligatoire) return 0;
    table.ErreurDeserialisation(
        resultat, QStringLiteral("Table référencée inexistante %1 - IDENT = %2").arg(nomTable).arg(ident));
    return 0;
}

std::uint32_t NumeroLu(TNetXi& table, const QString& nomTable, std::uint32_t ident, bool obligatoire,
                       IResultat& resultat) {
    return NumeroLu(table, table.Base().TableXi(nomTable), nomTable, ident, obligatoire, resultat);
}

// `t`: the table named `nomTable`, looked up once per record by the caller (null when absent).
std::uint32_t IdentEcrit(TNetXi& table, TNetXi* t, const QString& nomTable, std::uint32_t numero,
                         bool obligatoire, IResultat& resultat) {
    if (t != nullptr) return t->IdentDeNumeroAEcrire(numero, obligatoire, table, resultat, false, 0);
    if (numero == 0 && !obligatoire) return 0;
    table.ErreurSerialisation(
        resultat, QStringLiteral("Table référencée inexistante %1 - Numero = %2").arg(nomTable).arg(numero));
    return 0;
}

// The layout of one older file record in what the declared plan does not cover (offset 0: absent,
// since offset 0 always holds the ident).
struct TRegleAncienne {
    int Version = 0;        // 1100 ... 1500
    std::uint32_t Lieu = 0; // place of birth (old places table)
    std::uint32_t MEF0 = 0; // year kind 0 fields of layouts up to 1400
    std::uint32_t Redoublant0 = 0;
    std::uint32_t Regime0 = 0;
    std::uint32_t RegimeSortie0 = 0;
    std::uint32_t Adresses25 = 0; // two A25 address lines, one after the other
};

const QString NomTableVille = QStringLiteral("VILLE");
const QString NomTablePays = QStringLiteral("PAYS");
const QString NomTableMEF = QStringLiteral("MEF");
const QString NomTableRegime = QStringLiteral("REGIME");
const QString NomTableRegimeSortie = QStringLiteral("REGIMESORTIE");
const QString NomTableStatutEleve = QStringLiteral("STATUTELEVE");
const QString NomTableProvenance = QStringLiteral("PROVENANCE");
const QString NomTableMotifSortie = QStringLiteral("MOTIFSORTIE");
const QString NomTableEleveGEP = QStringLiteral("ELEVEGEP");
const QString NomTableEtablissement = QStringLiteral("ETABLISSEMENT");

// Current layout: the per-year part of kind k at 267 + 67 k.
constexpr std::uint32_t DebutAnneesFichier = 267;
constexpr std::uint32_t TailleAnneeFichier = 67;
// Layouts 1402 and 1500: at 152 + 64 k.
constexpr std::uint32_t DebutAnneesAncien = 152;
constexpr std::uint32_t TailleAnneeAncien = 64;

// The establishment of the record from its stored ident.
void LireEtablissement(TNetXi& table, std::uint32_t ident, TArticleEleve& a, IResultat& resultat) {
    a.NumeroDefautEtablissement = 0;
    if (ident == 0) return;
    TNetXi* etablissements = table.Base().TableXi(NomTableEtablissement);
    std::uint32_t numero = 0;
    if (etablissements != nullptr && etablissements->NumeroDIdent(ident, numero))
        a.NumeroDefautEtablissement = numero;
    else
        table.ErreurDeserialisation(resultat, QStringLiteral("Etablissement Inexistant"));
}

// A name of GEP division is kept only when the base has a division of that name.
void ControlerNomDivisionGEP(TNetEleve& t, TArticleEleve& a) {
    if (a.NomDivisionGEP.Longueur != 0 && t.NumeroDivisionGEPDeNom(a.NomDivisionGEP) == 0)
        a.NomDivisionGEP = TypeChaineCourte16{};
}

void RegleLectureCourante(TNetXi& table, const unsigned char* f, unsigned char* memoire, int,
                          IResultat& resultat) {
    TNetEleve& t = static_cast<TNetEleve&>(table);
    TArticleEleve& a = *reinterpret_cast<TArticleEleve*>(memoire);
    t.InitialiserAnneesEleve(a);
    const TNetEleve::TTablesReferenceesEleve tables = t.TablesReferenceesEleve();
    for (int k = 0; k < NombreGenresAnneeEleve; ++k) {
        if ((GenresAnneeUtilises & (1u << k)) == 0) continue;
        const std::uint32_t d = DebutAnneesFichier + TailleAnneeFichier * std::uint32_t(k);
        TAnneeEleve& y = a.Annees[k];
        y.MEF = NumeroLu(t, tables.MEF, NomTableMEF, LireU32(f, d), false, resultat);
        y.Redoublant = f[d + 4] != 0;
        y.Regime = NumeroLu(t, tables.Regime, NomTableRegime, LireU32(f, d + 5), true, resultat);
        y.RegimeSortie = NumeroLu(t, tables.RegimeSortie, NomTableRegimeSortie, LireU32(f, d + 9), true, resultat);
        y.StatutEleve = NumeroLu(t, tables.StatutEleve, NomTableStatutEleve, LireU32(f, d + 13), false, resultat);
        y.DateDebutScolarite = LireDate(f, d + 17);
        y.DateFinScolarite = LireDate(f, d + 25);
        // Rebuilt from its text so that a stored length beyond 16 never reaches memory.
        y.NomClasse = TypeChaineCourte16(ChaineCourteVersChaine(f + d + 33, 16));
    }
    ControlerNomDivisionGEP(t, a);
    LireEtablissement(t, LireU32(f, 934), a, resultat);
    a.EstExtrait = false;
}

void RegleEcritureCourante(TNetXi& table, const unsigned char* memoire, unsigned char* f, std::uint32_t,
                           IResultat& resultat) {
    const TArticleEleve& a = *reinterpret_cast<const TArticleEleve*>(memoire);
    const TNetEleve::TTablesReferenceesEleve tables = static_cast<TNetEleve&>(table).TablesReferenceesEleve();
    for (int k = 0; k < NombreGenresAnneeEleve; ++k) {
        if ((GenresAnneeUtilises & (1u << k)) == 0) continue;
        const std::uint32_t d = DebutAnneesFichier + TailleAnneeFichier * std::uint32_t(k);
        const TAnneeEleve& y = a.Annees[k];
        EcrireU32(f, d, IdentEcrit(table, tables.MEF, NomTableMEF, y.MEF, false, resultat));
        f[d + 4] = y.Redoublant ? 1 : 0;
        EcrireU32(f, d + 5, IdentEcrit(table, tables.Regime, NomTableRegime, y.Regime, true, resultat));
        EcrireU32(f, d + 9,
                  IdentEcrit(table, tables.RegimeSortie, NomTableRegimeSortie, y.RegimeSortie, true, resultat));
        EcrireU32(f, d + 13,
                  IdentEcrit(table, tables.StatutEleve, NomTableStatutEleve, y.StatutEleve, false, resultat));
        EcrireDate(f, d + 17, y.DateDebutScolarite);
        EcrireDate(f, d + 25, y.DateFinScolarite);
        std::memcpy(f + d + 33, &y.NomClasse, sizeof y.NomClasse);
    }
    std::uint32_t ident = 0;
    if (a.NumeroDefautEtablissement != 0) {
        TNetXi* etablissements = tables.Etablissement;
        if (etablissements == nullptr || !etablissements->IdentDeNumero(a.NumeroDefautEtablissement, ident)) {
            ident = 0;
            table.ErreurSerialisation(resultat, QStringLiteral("Etablissement Inexistant"));
        }
    }
    EcrireU32(f, 934, ident);
}

// Layout 1402: the references go through the lookups by ident of the referenced tables, each failure
// with its own text.
std::uint32_t NumeroLu1402(TNetXi& table, const QString& nomTable, std::uint32_t ident, bool obligatoire,
                           const char* texte, IResultat& resultat) {
    std::uint32_t numero = 0;
    if (ident != 0) {
        if (TNetXi* t = table.Base().TableXi(nomTable); t != nullptr && t->NumeroDIdent(ident, numero))
            return numero;
    } else if (!obligatoire) {
        return 0;
    }
    table.ErreurDeserialisation(resultat, QString::fromUtf8(texte));
    return 0;
}

void LireReferences1402(TNetEleve& t, const unsigned char* f, TArticleEleve& a, IResultat& r) {
    a.VilleNaissance = NumeroLu1402(t, NomTableVille, LireU32(f, 136), false, "Ville inexistante", r);
    a.PaysNat = NumeroLu1402(t, NomTablePays, LireU32(f, 140), false, "Pays inexistant", r);
    a.PaysNaissance = NumeroLu1402(t, NomTablePays, LireU32(f, 144), false, "Pays inexistant", r);
    for (int k = 0; k < NombreGenresAnneeEleve; ++k) {
        if ((GenresAnneeUtilises & (1u << k)) == 0) continue;
        const std::uint32_t d = DebutAnneesAncien + TailleAnneeAncien * std::uint32_t(k);
        TAnneeEleve& y = a.Annees[k];
        y.MEF = NumeroLu1402(t, NomTableMEF, LireU32(f, d), false, "MEF inexistant", r);
        y.Regime = NumeroLu1402(t, NomTableRegime, LireU32(f, d + 8), true, "Regime inexistant", r);
        y.RegimeSortie =
            NumeroLu1402(t, NomTableRegimeSortie, LireU32(f, d + 12), true, "RegimeSorite inexistant", r);
        y.StatutEleve =
            NumeroLu1402(t, NomTableStatutEleve, LireU32(f, d + 16), false, "StatutEleve inexistant", r);
    }
    a.EleveGEP = NumeroLu1402(t, NomTableEleveGEP, LireU32(f, 300), false, "EleveGEP Inexistant", r);
    a.Ville = NumeroLu1402(t, NomTableVille, LireU32(f, 528), false, "Ville inexistante", r);
    a.Pays = NumeroLu1402(t, NomTablePays, LireU32(f, 532), false, "Pays inexistant", r);
    a.Provenance = NumeroLu1402(t, NomTableProvenance, LireU32(f, 536), false, "Provenance inexistante", r);
    a.MotifSortie = NumeroLu1402(t, NomTableMotifSortie, LireU32(f, 540), false, "MotifSortie inexistant", r);
}

// The number in the establishment of the linked GEP student, read through that table's declaration.
QString NumeroDansEtablissementDeEleveGEP(INetBaseTables& base, std::uint32_t eleveGEP) {
    auto* table = dynamic_cast<TNetXiZEF*>(base.TableXi(NomTableEleveGEP));
    if (eleveGEP == 0 || table == nullptr || table->Handle() == nullptr) return {};
    const int champ = table->Description().IndiceChamp(QStringLiteral("NumeroDansEtablissement"));
    if (champ < 0) return {};
    const TChampArticle& c = table->Description().Champs[std::size_t(champ)];
    if (c.Genre != EGenreChamp::Chaine) return {};
    std::vector<unsigned char> article(table->Description().TailleMemoire);
    if (!table->Handle()->XiLireDans(eleveGEP, article.data())) return {};
    return ChaineCourteVersChaine(article.data() + c.Decalage, c.Longueur);
}

TRegleLecture RegleAncienne(TRegleAncienne p) {
    return [p](TNetXi& table, const unsigned char* f, unsigned char* memoire, int, IResultat& resultat) {
        TNetEleve& t = static_cast<TNetEleve&>(table);
        TArticleEleve& a = *reinterpret_cast<TArticleEleve*>(memoire);
        INetBaseTables& base = t.Base();

        // 1. Per-year parts.
        t.InitialiserAnneesEleve(a);
        if (p.Version <= 1400) {
            TAnneeEleve& y = a.Annees[GenreAnneeCourante];
            y.MEF = NumeroLu(t, NomTableMEF, LireU32(f, p.MEF0), false, resultat);
            y.Redoublant = f[p.Redoublant0] != 0;
            if (p.Regime0 != 0) {
                y.Regime = NumeroLu(t, NomTableRegime, LireU32(f, p.Regime0), true, resultat);
                y.RegimeSortie =
                    NumeroLu(t, NomTableRegimeSortie, LireU32(f, p.RegimeSortie0), true, resultat);
            }
        } else {
            for (int k = 0; k < NombreGenresAnneeEleve; ++k) {
                if ((GenresAnneeUtilises & (1u << k)) == 0) continue;
                const std::uint32_t d = DebutAnneesAncien + TailleAnneeAncien * std::uint32_t(k);
                TAnneeEleve& y = a.Annees[k];
                if (p.Version == 1500) {
                    y.MEF = NumeroLu(t, NomTableMEF, LireU32(f, d), false, resultat);
                    y.Regime = NumeroLu(t, NomTableRegime, LireU32(f, d + 8), true, resultat);
                    y.RegimeSortie = NumeroLu(t, NomTableRegimeSortie, LireU32(f, d + 12), true, resultat);
                    y.StatutEleve = NumeroLu(t, NomTableStatutEleve, LireU32(f, d + 16), false, resultat);
                }
                y.Redoublant = f[d + 4] != 0;
                y.DateDebutScolarite = LireDate(f, d + 24);
                y.DateFinScolarite = LireDate(f, d + 32);
                y.NomClasse = TypeChaineCourte16(LireAnsi(f, d + 40, 16));
            }
        }
        // 2. Layout 1402: its own lookups and texts.
        if (p.Version == 1402) LireReferences1402(t, f, a, resultat);
        // 3. Place of birth: handed over to the conversion of the old places into towns.
        if (p.Lieu != 0) {
            a.VilleNaissance = 0;
            if (const std::uint32_t lieu = LireU32(f, p.Lieu); lieu != 0) t.MemoriserLieuEleve(lieu, a.Ident);
            a.PaysNaissance = a.PaysNat;
        }
        // 4. The name of the GEP division, layout 1200 included: kept when the division exists.
        ControlerNomDivisionGEP(t, a);
        // 5. Number in the establishment.
        if (p.Version <= 1200) {
            a.NumeroDansEtablissement =
                TypeChaineCourte11(NumeroDansEtablissementDeEleveGEP(base, a.EleveGEP));
        }
        // Two address lines of 25 characters.
        if (p.Adresses25 != 0) {
            a.Adresse[0] = TypeChaineCourte32(LireAnsi(f, p.Adresses25, 25));
            a.Adresse[1] = TypeChaineCourte32(LireAnsi(f, p.Adresses25 + 26, 25));
        }
        // 7. Private identifier and establishment.
        if (p.Version < 1500) {
            a.IdPrv = IdPrvAucun;
            TNetXi* etablissements = base.TableXi(NomTableEtablissement);
            a.NumeroDefautEtablissement = etablissements != nullptr && etablissements->Nombre() > 1
                                              ? 0
                                              : t.NumeroDEtablissementParDefaut();
        } else {
            LireEtablissement(t, LireU32(f, 576), a, resultat);
        }
        a.EstExtrait = false;
    };
}

// What the layouts 1100 to 1207 share.
void DebutAncien(TDeclarationFormat<TArticleEleve>& f, int longueurNumeroNational) {
    f.Champ(&TArticleEleve::Ident, 0)
        .ChaineAnsi(&TArticleEleve::Nom, 4, 25)
        .ChaineAnsi(&TArticleEleve::Prenom, 30, 25)
        .ChaineAnsi(&TArticleEleve::NumeroNational, 56, longueurNumeroNational);
}

// What the layouts 1300 to 1500 share.
void DebutAncien13(TDeclarationFormat<TArticleEleve>& f) {
    f.Champ(&TArticleEleve::Ident, 0)
        .ChaineAnsi(&TArticleEleve::Nom, 4, 25)
        .ChaineAnsi(&TArticleEleve::Prenom, 30, 25)
        .ChaineAnsi(&TArticleEleve::Prenom2, 56, 25)
        .ChaineAnsi(&TArticleEleve::Prenom3, 82, 25)
        .ChaineAnsi(&TArticleEleve::NumeroNational, 108, 16)
        .Champ(&TArticleEleve::Date, 128);
}

void DeclarerFormatsAnciens(TDeclarationTable<TArticleEleve>& t) {
    {
        auto f =
            t.FormatAncien(QStringLiteral("TNetEleveAvant1100"), VersionInferieureA(11, 0, 0, 0, 1), 192);
        DebutAncien(f, 15);
        f.Champ(&TArticleEleve::Date, 72)
            .Champ(&TArticleEleve::PaysNat, 84)
            .Champ(&TArticleEleve::Sexe, 88)
            .ChaineAnsi(&TArticleEleve::NomDivisionGEP, 104, 16)
            .Champ(&TArticleEleve::EleveGEP, 124)
            .ChaineAnsi(&TArticleEleve::Email, 128, 60);
        f.RegleLecture(RegleAncienne({1100, 80, 96, 100, 0, 0, 0}));
    }
    {
        auto f =
            t.FormatAncien(QStringLiteral("TNetEleveAvant1200"), VersionInferieureA(12, 0, 0, 0, 1), 200);
        DebutAncien(f, 16);
        f.Champ(&TArticleEleve::Date, 80)
            .Champ(&TArticleEleve::PaysNat, 92)
            .Champ(&TArticleEleve::Sexe, 96)
            .ChaineAnsi(&TArticleEleve::NomDivisionGEP, 112, 16)
            .Champ(&TArticleEleve::EleveGEP, 132)
            .ChaineAnsi(&TArticleEleve::Email, 136, 60);
        f.RegleLecture(RegleAncienne({1200, 88, 104, 108, 0, 0, 0}));
    }
    for (const bool avecAdresse : {false, true}) {
        auto f = avecAdresse ? t.FormatAncien(QStringLiteral("TNetEleveAvant1207"),
                                              VersionInferieureA(12, 0, 7, 0, 3), 296)
                             : t.FormatAncien(QStringLiteral("TNetEleveAvant1202"),
                                              VersionInferieureA(12, 0, 2, 0, 3), 232);
        DebutAncien(f, 16);
        f.Champ(&TArticleEleve::Date, 80)
            .Champ(&TArticleEleve::PaysNat, 92)
            .Champ(&TArticleEleve::Sexe, 96)
            .ChaineAnsi(&TArticleEleve::Email, 144, 60)
            .ChaineAnsi(&TArticleEleve::Telephone, 205, 20)
            .Champ(&TArticleEleve::AvecSMS, 226);
        if (avecAdresse) f.ChaineAnsi(&TArticleEleve::CodePostal, 279, 5).Champ(&TArticleEleve::Ville, 288);
        f.RegleLecture(
            RegleAncienne({avecAdresse ? 1207 : 1202, 88, 104, 108, 112, 116, avecAdresse ? 227u : 0u}));
    }
    {
        auto f =
            t.FormatAncien(QStringLiteral("TNetEleveAvant1300"), VersionInferieureA(13, 0, 0, 0, 1), 352);
        DebutAncien13(f);
        f.Champ(&TArticleEleve::PaysNat, 140)
            .Champ(&TArticleEleve::Sexe, 144)
            .ChaineAnsi(&TArticleEleve::Email, 192, 60)
            .ChaineAnsi(&TArticleEleve::Telephone, 253, 20)
            .Champ(&TArticleEleve::AvecSMS, 274)
            .ChaineAnsi(&TArticleEleve::CodePostal, 327, 5)
            .Champ(&TArticleEleve::Ville, 336)
            .ChaineAnsi(&TArticleEleve::NumeroDansEtablissement, 340, 11);
        f.RegleLecture(RegleAncienne({1300, 136, 152, 156, 160, 164, 275}));
    }
    for (const bool avecSortie : {false, true}) {
        auto f = avecSortie ? t.FormatAncien(QStringLiteral("TNetEleveAvant1400"),
                                             VersionInferieureA(14, 0, 0, 0, 1), 448)
                            : t.FormatAncien(QStringLiteral("TNetEleveAvant1305"),
                                             VersionInferieureA(13, 0, 5, 0, 3), 440);
        DebutAncien13(f);
        f.Champ(&TArticleEleve::PaysNat, 140)
            .Champ(&TArticleEleve::Sexe, 144)
            .ChaineAnsi(&TArticleEleve::NomDivisionGEP, 168, 16)
            .Champ(&TArticleEleve::EleveGEP, 188)
            .ChaineAnsi(&TArticleEleve::Email, 192, 60)
            .ChaineAnsi(&TArticleEleve::Telephone, 253, 20)
            .Champ(&TArticleEleve::AvecSMS, 274)
            .ChaineAnsi(&TArticleEleve::Adresse, 275, 32)
            .ChaineAnsi(&TArticleEleve::CodePostal, 407, 5)
            .Champ(&TArticleEleve::Ville, 416)
            .Champ(&TArticleEleve::Pays, 420)
            .ChaineAnsi(&TArticleEleve::NumeroDansEtablissement, 424, 11);
        if (avecSortie) f.Champ(&TArticleEleve::DateSortieEtablissement, 440);
        f.RegleLecture(RegleAncienne({avecSortie ? 1400 : 1305, 136, 152, 156, 160, 164, 0}));
    }
    for (const bool avecIdentifiants : {false, true}) {
        auto f = avecIdentifiants ? t.FormatAncien(QStringLiteral("TNetEleveAvant1500"),
                                                   VersionInferieureA(14, 0, 99, 0, 4), 584)
                                  : t.FormatAncien(QStringLiteral("TNetEleveAvant1402"),
                                                   VersionInferieureA(14, 0, 2, 0, 3), 576);
        DebutAncien13(f);
        f.Champ(&TArticleEleve::Sexe, 148)
            .ChaineAnsi(&TArticleEleve::NomDivisionGEP, 280, 16)
            .ChaineAnsi(&TArticleEleve::Email, 304, 60)
            .ChaineAnsi(&TArticleEleve::Telephone, 365, 20)
            .Champ(&TArticleEleve::AvecSMS, 386)
            .ChaineAnsi(&TArticleEleve::Adresse, 387, 32)
            .ChaineAnsi(&TArticleEleve::CodePostal, 519, 5)
            .ChaineAnsi(&TArticleEleve::NumeroDansEtablissement, 544, 11)
            .Champ(&TArticleEleve::DateSortieEtablissement, 560)
            .Champ(&TArticleEleve::EstDelegue, 568)
            .Champ(&TArticleEleve::AdhesionTransport, 569);
        if (avecIdentifiants)
            f.Champ(&TArticleEleve::VilleNaissance, 136)
                .Champ(&TArticleEleve::PaysNat, 140)
                .Champ(&TArticleEleve::PaysNaissance, 144)
                .Champ(&TArticleEleve::EleveGEP, 300)
                .Champ(&TArticleEleve::Ville, 528)
                .Champ(&TArticleEleve::Pays, 532)
                .Champ(&TArticleEleve::Provenance, 536)
                .Champ(&TArticleEleve::MotifSortie, 540)
                .Champ(&TArticleEleve::IdPrv, 572);
        f.RegleLecture(RegleAncienne({avecIdentifiants ? 1500 : 1402, 0, 0, 0, 0, 0, 0}));
    }
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionEleve() {
    static const auto description = [] {
        TDeclarationTable<TArticleEleve> t(QStringLiteral("ELEVE"), QStringLiteral("TNetEleve"));
        t.Champ(QStringLiteral("Nom"), &TArticleEleve::Nom)
            .Champ(QStringLiteral("Prenom"), &TArticleEleve::Prenom)
            .Champ(QStringLiteral("Prenom2"), &TArticleEleve::Prenom2)
            .Champ(QStringLiteral("Prenom3"), &TArticleEleve::Prenom3)
            .Champ(QStringLiteral("NumeroNational"), &TArticleEleve::NumeroNational)
            .Date(QStringLiteral("Date"), &TArticleEleve::Date)
            .Reference(QStringLiteral("VilleNaissance"), &TArticleEleve::VilleNaissance, NomTableVille)
            .Reference(QStringLiteral("PaysNat"), &TArticleEleve::PaysNat, NomTablePays)
            .Reference(QStringLiteral("PaysNaissance"), &TArticleEleve::PaysNaissance, NomTablePays)
            .Champ(QStringLiteral("Sexe"), &TArticleEleve::Sexe)
            // The per-year parts hold references of their own: the table's rules convert them.
            .Octets(QStringLiteral("Annees"), &TArticleEleve::Annees)
            .Champ(QStringLiteral("NomDivisionGEP"), &TArticleEleve::NomDivisionGEP)
            .Reference(QStringLiteral("EleveGEP"), &TArticleEleve::EleveGEP, NomTableEleveGEP)
            .Champ(QStringLiteral("Email"), &TArticleEleve::Email)
            .Champ(QStringLiteral("Telephone"), &TArticleEleve::Telephone)
            .Champ(QStringLiteral("AvecSMS"), &TArticleEleve::AvecSMS)
            .Champ(QStringLiteral("Adresse"), &TArticleEleve::Adresse)
            .Champ(QStringLiteral("CodePostal"), &TArticleEleve::CodePostal)
            .Reference(QStringLiteral("Ville"), &TArticleEleve::Ville, NomTableVille)
            .Reference(QStringLiteral("Pays"), &TArticleEleve::Pays, NomTablePays)
            .Reference(QStringLiteral("Provenance"), &TArticleEleve::Provenance, NomTableProvenance)
            .Reference(QStringLiteral("MotifSortie"), &TArticleEleve::MotifSortie, NomTableMotifSortie)
            .Champ(QStringLiteral("NumeroDansEtablissement"), &TArticleEleve::NumeroDansEtablissement)
            .Date(QStringLiteral("DateSortieEtablissement"), &TArticleEleve::DateSortieEtablissement)
            .Champ(QStringLiteral("EstDelegue"), &TArticleEleve::EstDelegue)
            .Champ(QStringLiteral("AdhesionTransport"), &TArticleEleve::AdhesionTransport)
            .Champ(QStringLiteral("EstExtrait"), &TArticleEleve::EstExtrait)
            .Champ(QStringLiteral("IdPrv"), &TArticleEleve::IdPrv)
            // Converted by the table's rules: its missing record has a text of its own.
            .Champ(QStringLiteral("NumeroDefautEtablissement"), &TArticleEleve::NumeroDefautEtablissement);

        const auto nom = t.Cle(&TArticleEleve::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte25));
        const auto prenom = t.Cle(&TArticleEleve::Prenom, ComparerChainesCourtes, sizeof(TypeChaineCourte25));
        // 2: surname, first name and birth date, unique (case ignored); 3: the GEP student; 4: extracted
        // students first; 5 and 6: the two numbers; 7: the private identifier, unsigned (-1 last).
        t.Index(true, {nom, prenom, t.Cle(&TArticleEleve::Date)});
        t.Index(false, {t.Cle(&TArticleEleve::EleveGEP)});
        t.Index(false, {t.Cle(&TArticleEleve::EstExtrait, ComparerByteInverse), nom, prenom});
        t.Index(false,
                {t.Cle(&TArticleEleve::NumeroNational, ComparerChainesCourtes, sizeof(TypeChaineCourte16))});
        t.Index(false, {t.Cle(&TArticleEleve::NumeroDansEtablissement, ComparerChainesCourtes,
                              sizeof(TypeChaineCourte11))});
        t.Index(false, {t.Cle(&TArticleEleve::IdPrv, ComparerCardinal)});

        t.FormatCourant(TailleArticleFichierEleve)
            .Champ(&TArticleEleve::Ident, 0)
            .Champ(&TArticleEleve::Nom, 4)
            .Champ(&TArticleEleve::Prenom, 56)
            .Champ(&TArticleEleve::Prenom2, 108)
            .Champ(&TArticleEleve::Prenom3, 160)
            .Champ(&TArticleEleve::NumeroNational, 212)
            .Champ(&TArticleEleve::Date, 246)
            .Champ(&TArticleEleve::VilleNaissance, 254)
            .Champ(&TArticleEleve::PaysNat, 258)
            .Champ(&TArticleEleve::PaysNaissance, 262)
            .Champ(&TArticleEleve::Sexe, 266)
            .Champ(&TArticleEleve::NomDivisionGEP, 401)
            .Champ(&TArticleEleve::EleveGEP, 435)
            .Champ(&TArticleEleve::Email, 439)
            .Champ(&TArticleEleve::Telephone, 561)
            .Champ(&TArticleEleve::AvecSMS, 603)
            .Champ(&TArticleEleve::Adresse, 604)
            .Champ(&TArticleEleve::CodePostal, 868)
            .Champ(&TArticleEleve::Ville, 880)
            .Champ(&TArticleEleve::Pays, 884)
            .Champ(&TArticleEleve::Provenance, 888)
            .Champ(&TArticleEleve::MotifSortie, 892)
            .Champ(&TArticleEleve::NumeroDansEtablissement, 896)
            .Champ(&TArticleEleve::DateSortieEtablissement, 920)
            .Champ(&TArticleEleve::EstDelegue, 928)
            .Champ(&TArticleEleve::AdhesionTransport, 929)
            .Champ(&TArticleEleve::IdPrv, 930)
            .RegleLecture(RegleLectureCourante)
            .RegleEcriture(RegleEcritureCourante);
        DeclarerFormatsAnciens(t);

        t.Verificateur<TVerificateurVilleNaissanceDEleve>()
            .Verificateur<TVerificateurPaysNatDEleve>()
            .Verificateur<TVerificateurPaysNaissanceDEleve>()
            .Verificateur<TVerificateurMEFDEleve>()
            .Verificateur<TVerificateurRegimeDEleve>()
            .Verificateur<TVerificateurRegimeSortieDEleve>()
            .Verificateur<TVerificateurStatutEleveDEleve>()
            .Verificateur<TVerificateurVilleEleve>()
            .Verificateur<TVerificateurPaysEleve>()
            .Verificateur<TVerificateurDivisionGEPDEleve>()
            .Verificateur<TVerificateurEleveGEPDEleve>()
            .Verificateur<TVerificateurProvenanceEleve>()
            .Verificateur<TVerificateurMotifSortieEleve>()
            .Verificateur<TVerificateurNomPrenomEleveSansTrim>();
        return t.Construire();
    }();
    return description;
}

// ---- Table ----

TNetEleve::TNetEleve(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionEleve()), inscription_(HandlesEleve, this, slot) {}

TNetEleve::~TNetEleve() = default;

std::unique_ptr<TNetEleve> TNetEleve::CreerTable(INetBaseTables& base, const TypeVersion& version, int slot) {
    return PreparerTable(std::make_unique<TNetEleve>(base, slot), version);
}

QString TNetEleve::ClassePourVersion(const TypeVersion& version) {
    const TDescriptionTable& d = *DescriptionEleve();
    return d.Formats[std::size_t(d.FormatPourVersion(version))].NomClasse;
}

void TNetEleve::DebutConversions() {
    TNetTableEntite::DebutConversions();
    if (conversionsEleve_++ > 0) return;
    regimeParDefautConversions_ = NumeroDeRegimeParDefaut();
    regimeSortieParDefautConversions_ = NumeroDeRegimeSortieParDefaut();
    tablesConversions_ = ChercherTablesReferenceesEleve();
}

TNetEleve::TTablesReferenceesEleve TNetEleve::ChercherTablesReferenceesEleve() {
    INetBaseTables& base = Base();
    return {base.TableXi(NomTableMEF), base.TableXi(NomTableRegime), base.TableXi(NomTableRegimeSortie),
            base.TableXi(NomTableStatutEleve), base.TableXi(NomTableEtablissement)};
}

TNetEleve::TTablesReferenceesEleve TNetEleve::TablesReferenceesEleve() {
    return conversionsEleve_ > 0 ? tablesConversions_ : ChercherTablesReferenceesEleve();
}

void TNetEleve::FinConversions() {
    if (conversionsEleve_ > 0) --conversionsEleve_;
    TNetTableEntite::FinConversions();
}

void TNetEleve::InitialiserAnneesEleve(TArticleEleve& article) {
    const bool enConversion = conversionsEleve_ > 0;
    const std::uint32_t regime = enConversion ? regimeParDefautConversions_ : NumeroDeRegimeParDefaut();
    const std::uint32_t regimeSortie =
        enConversion ? regimeSortieParDefautConversions_ : NumeroDeRegimeSortieParDefaut();
    for (TAnneeEleve& y : article.Annees) {
        std::memset(static_cast<void*>(&y), 0, sizeof y);
        y.Regime = regime;
        y.RegimeSortie = regimeSortie;
    }
}

void TNetEleve::InitialiserArticleEleve(TArticleEleve& article) {
    std::memset(static_cast<void*>(&article), 0, sizeof article);
    InitialiserAnneesEleve(article);
    article.IdPrv = IdPrvAucun;
    article.NumeroDefautEtablissement = NumeroDEtablissementParDefaut();
}

std::uint32_t TNetEleve::NumeroDeRegimeParDefaut() {
    return ServicesTablesRessources().NumeroParDefaut(Base(), NomTableRegime);
}

std::uint32_t TNetEleve::NumeroDeRegimeSortieParDefaut() {
    return ServicesTablesRessources().NumeroParDefaut(Base(), NomTableRegimeSortie);
}

std::uint32_t TNetEleve::NumeroDEtablissementParDefaut() {
    return ServicesTablesRessources().NumeroParDefaut(Base(), NomTableEtablissement);
}

std::uint32_t TNetEleve::NumeroDivisionGEPDeNom(const TypeChaineCourte16& nom) {
    auto* divisions = dynamic_cast<TNetDivisionGEP*>(Base().TableXi(QStringLiteral("DIVISIONGEP")));
    if (divisions == nullptr || divisions->Handle() == nullptr || nom.Longueur == 0) return 0;
    return divisions->NumeroDeDivisionGEPParNom(nom, false);
}

bool TNetEleve::EleveExiste(std::uint32_t numero) const {
    return Handle() != nullptr && Handle()->XiExiste(numero);
}

std::uint32_t TNetEleve::IdentDEleve(std::uint32_t numero) const {
    std::uint32_t ident = 0;
    return IdentDeNumero(numero, ident) ? ident : 0;
}

std::uint32_t TNetEleve::NumeroDEleveParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return NumeroDIdent(ident, numero) ? numero : 0;
}

std::uint32_t TNetEleve::ChercherParNomPrenomDate(const TypeChaineCourte25& nom,
                                                  const TypeChaineCourte25& prenom, double date) {
    if (Handle() == nullptr) return 0;
    XiGardeCourant garde(*Handle());
    TArticleEleve cle{};
    cle.Nom = nom;
    cle.Prenom = prenom;
    cle.Date = date;
    const std::uint32_t numero = Handle()->XiNumeroCle(2, &cle);
    TArticleEleve a;
    if (numero == 0 || !LireArticle(numero, a)) return 0;
    return a.Nom.Egal(nom) && a.Prenom.Egal(prenom) && a.Date == date ? numero : 0;
}

void TNetEleve::MemoriserLieuEleve(std::uint32_t lieu, std::uint32_t eleve) {
    lieux_.emplace_back(lieu, eleve);
}

// ---- Dump ----

QString TNetEleve::DumpEleveCourant(TChampsDumpEleve champs, const QString& suffixe, int indentation,
                                    bool recursif, int mode) {
    QString s = QStringLiteral("%1").arg(QStringLiteral("Eleve"), indentation);
    const TArticleEleve a = Courant();
    const std::uint32_t numero = Handle()->XiNumeroCourant();
    INetBaseTables& base = Base();
    TServicesTablesRessources& sv = ServicesTablesRessources();
    const auto reference = [&](const QString& table, std::uint32_t n) -> std::uint32_t {
        if (mode == 0) return n;
        TNetXi* t = base.TableXi(table);
        std::uint32_t ident = 0;
        return t != nullptr && t->IdentDeNumero(n, ident) ? ident : 0;
    };
    const QString tableDivision = QStringLiteral("DIVISIONGEP");
    const std::uint32_t division = NumeroDivisionGEPDeNom(a.NomDivisionGEP);
    const auto date = [](double d) { return TexteDateCourte(d); };
    if (champs != 0) {
        s += QStringLiteral(" :");
        for (int i = 0; i <= 29; ++i) {
            if ((champs & ChampDumpEleve(i)) == 0) continue;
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
                p = QStringLiteral("Prenom = '%1';").arg(a.Prenom.VersChaine());
                break;
            case 4:
                p = QStringLiteral("Prenom2 = '%1';").arg(a.Prenom2.VersChaine());
                break;
            case 5:
                p = QStringLiteral("Prenom3 = '%1';").arg(a.Prenom3.VersChaine());
                break;
            case 6:
                p = QStringLiteral("NumeroNational = '%1';").arg(a.NumeroNational.VersChaine());
                break;
            case 7:
                p = QStringLiteral("NumeroDansEtablissement = %1;")
                        .arg(a.NumeroDansEtablissement.VersChaine());
                break;
            case 8:
                p = QStringLiteral("Date = %1;").arg(date(a.Date));
                break;
            case 9:
                p = QStringLiteral("VilleNaissance = %1;").arg(reference(NomTableVille, a.VilleNaissance));
                break;
            case 10:
                p = QStringLiteral("PaysNat = %1;").arg(reference(NomTablePays, a.PaysNat));
                break;
            case 11:
                p = QStringLiteral("Sexe = %1;")
                        .arg(Traduire(a.Sexe != 0 ? QStringLiteral("WinAffEleveF")
                                                  : QStringLiteral("WinAffEleveM")));
                break;
            case 14:
                p = QStringLiteral("DivisionGEP = %1;").arg(reference(tableDivision, division));
                break;
            case 15:
                p = QStringLiteral("EleveGEP = %1;").arg(reference(NomTableEleveGEP, a.EleveGEP));
                break;
            case 16:
                p = QStringLiteral("Email = '%1';").arg(a.Email.VersChaine());
                break;
            case 17:
                p = QStringLiteral("DateSortieEtablissement = '%1';").arg(date(a.DateSortieEtablissement));
                break;
            case 20:
                p = QStringLiteral("Telephone = '%1';").arg(a.Telephone.VersChaine());
                break;
            case 21:
                p = QStringLiteral("AvecSMS = %1;")
                        .arg(a.AvecSMS ? QStringLiteral("OUI") : QStringLiteral("NON"));
                break;
            case 22:
            case 23:
            case 24:
            case 25:
                p = QStringLiteral("Adresse%1 = %2;").arg(i - 21).arg(a.Adresse[i - 22].VersChaine());
                break;
            case 26:
                p = QStringLiteral("CodePostal = %1;").arg(a.CodePostal.VersChaine());
                break;
            case 27:
                p = QStringLiteral("Ville = %1;").arg(sv.LibelleReference(base, NomTableVille, a.Ville));
                break;
            case 28:
                p = QStringLiteral("Pays = %1;").arg(sv.LibelleReference(base, NomTablePays, a.Pays));
                break;
            case 29:
                p = QStringLiteral("EstExtrait = %1;").arg(TexteBooleenTraduit(a.EstExtrait));
                break;
            default: // 12, 13, 18 and 19: the blank only
                break;
            }
            s += QLatin1Char(' ') + p;
        }
    }
    if (!suffixe.isEmpty()) s += QLatin1Char(' ') + suffixe;
    if (recursif) {
        const int retrait = indentation + 2;
        const bool idents = mode != 0;
        if ((champs & ChampDumpEleve(9)) != 0 && a.VilleNaissance != 0)
            s += QStringLiteral("\r\n") +
                 sv.DumpReference(base, NomTableVille, a.VilleNaissance, retrait, idents);
        if ((champs & ChampDumpEleve(10)) != 0 && a.PaysNat != 0)
            s += QStringLiteral("\r\n") + sv.DumpReference(base, NomTablePays, a.PaysNat, retrait, idents);
        if ((champs & ChampDumpEleve(14)) != 0 && a.NomDivisionGEP.Longueur != 0) {
            s += QStringLiteral("\r\n");
            auto* divisions = dynamic_cast<TNetDivisionGEP*>(base.TableXi(tableDivision));
            TChampsDumpDivisionGEP champsDivision = 0;
            for (int i = 2; i <= 7; ++i)
                champsDivision |= ChampDumpDivisionGEP(i);
            if (divisions != nullptr && divisions->Handle() != nullptr)
                s += divisions->DumpDivisionGEP(division, champsDivision, {}, retrait, idents, recursif);
            else
                s += QStringLiteral("%1DivisionGEP N°%2 inconnu").arg(QString(), retrait).arg(division);
        }
        if ((champs & ChampDumpEleve(15)) != 0 && a.EleveGEP != 0)
            s += QStringLiteral("\r\n") +
                 sv.DumpReference(base, NomTableEleveGEP, a.EleveGEP, retrait, idents);
    }
    return s;
}

QString TNetEleve::DumpEleve(std::uint32_t numero, TChampsDumpEleve champs, const QString& suffixe,
                             int indentation, bool recursif, int mode) {
    return DumpArticleDeNumero(*Handle(), numero, QStringLiteral("Eleve"), suffixe, indentation, [&] {
        return DumpEleveCourant(champs, suffixe, indentation, recursif, mode);
    });
}

bool TNetEleve::VerifierNomsElevesSansEspaces(TOptionsVerification& options) {
    TVerificateurNomPrenomEleveSansTrim verificateur;
    return !EstEchec(VerifierAvec(&options, verificateur));
}

// ---- Lookups on the current base slot ----

bool EleveExiste(std::uint32_t Numero) {
    const TNetEleve* t = ElevesBaseCourante();
    return t != nullptr && Numero != 0 && t->EleveExiste(Numero);
}

std::uint32_t IdentDEleve(std::uint32_t Numero) {
    const TNetEleve* t = ElevesBaseCourante();
    return t != nullptr ? t->IdentDEleve(Numero) : 0;
}

std::uint32_t NumeroDEleveParIdent(std::uint32_t Ident) {
    const TNetEleve* t = ElevesBaseCourante();
    return t != nullptr && Ident != 0 ? t->NumeroDEleveParIdent(Ident) : 0;
}

// ---- Merge ----

namespace {

// One student of another base (its references as source numbers) into `destination`.
IResultat FusionnerEleve(TNetXi& destination, const void* article, TNetParametresFusion& p) {
    auto* eleves = dynamic_cast<TNetEleve*>(&destination);
    TArticleEleve a;
    std::memcpy(static_cast<void*>(&a), article, sizeof a);
    const auto refus = [&](const QString& raison) -> IResultat {
        return std::make_shared<TErreur>(QStringLiteral("Eleve %1 %2 (Ident %3) non fusionné : %4")
                                             .arg(a.Nom.VersChaine(), a.Prenom.VersChaine())
                                             .arg(a.Ident)
                                             .arg(raison));
    };
    if (eleves == nullptr || eleves->Handle() == nullptr)
        return refus(QStringLiteral("la table de destination n'est pas créée"));
    INetBaseTables& base = eleves->Base();
    const auto traduire = [&](std::uint32_t& numero, const QString& table) {
        TNetXi* cible = base.TableXi(table);
        return cible != nullptr && TraduireNumero(numero, cible);
    };
    const auto nonTraduite = [&](const char* champ) {
        return refus(QStringLiteral("la référence %1 n'a pas été fusionnée").arg(QLatin1String(champ)));
    };

    // 1. Birth.
    if (a.VilleNaissance != 0 && !traduire(a.VilleNaissance, NomTableVille))
        return nonTraduite("VilleNaissance");
    if (a.PaysNat != 0 && !traduire(a.PaysNat, NomTablePays)) return nonTraduite("PaysNat");
    if (a.PaysNaissance != 0 && !traduire(a.PaysNaissance, NomTablePays)) return nonTraduite("PaysNaissance");
    // 2. Per-year parts.
    for (int k = 0; k < NombreGenresAnneeEleve; ++k) {
        if ((GenresAnneeUtilises & (1u << k)) == 0) continue;
        TAnneeEleve& y = a.Annees[k];
        if (y.MEF != 0 && !traduire(y.MEF, NomTableMEF)) return nonTraduite("MEF");
        if (!traduire(y.Regime, NomTableRegime)) return nonTraduite("Regime");
        if (!traduire(y.RegimeSortie, NomTableRegimeSortie)) return nonTraduite("RegimeSortie");
        if (y.StatutEleve != 0 && !traduire(y.StatutEleve, NomTableStatutEleve))
            return nonTraduite("StatutEleve");
    }
    // 3. GEP division by name.
    if (a.NomDivisionGEP.Longueur != 0 && eleves->NumeroDivisionGEPDeNom(a.NomDivisionGEP) == 0) {
        if (p.Genre == 3)
            return refus(
                QStringLiteral("la division GEP '%1' n'existe pas").arg(a.NomDivisionGEP.VersChaine()));
        a.NomDivisionGEP = TypeChaineCourte16{};
    }
    // 4. GEP student.
    if (a.EleveGEP != 0 && !traduire(a.EleveGEP, NomTableEleveGEP)) {
        if (p.Genre == 3) return nonTraduite("EleveGEP");
        a.EleveGEP = 0;
    }
    // 5. Address and schooling.
    if (a.Ville != 0 && !traduire(a.Ville, NomTableVille)) return nonTraduite("Ville");
    if (a.Pays != 0 && !traduire(a.Pays, NomTablePays)) return nonTraduite("Pays");
    if (a.Provenance != 0 && !traduire(a.Provenance, NomTableProvenance)) return nonTraduite("Provenance");
    if (a.MotifSortie != 0 && !traduire(a.MotifSortie, NomTableMotifSortie))
        return nonTraduite("MotifSortie");

    // 6. The homonym already there, else a new student.
    std::uint32_t numeroSource = 0;
    if (TNetXi* source = p.TableSource(); source != nullptr && source->Handle() != nullptr) {
        numeroSource = source->Handle()->XiNumeroCourant();
        std::uint32_t ident = 0;
        if (numeroSource == 0 || !source->IdentDeNumero(numeroSource, ident) || ident != a.Ident)
            source->NumeroDIdent(a.Ident, numeroSource);
    }
    std::uint32_t numero = 0;
    {
        XiGardeCourant garde(*eleves->Handle());
        numero = eleves->Handle()->XiNumeroCle(2, &a);
    }
    if (numero == 0) {
        const IResultat r = eleves->CreerArticle(a, numero);
        if (EstEchec(r) || numero == 0) {
            IResultat erreur = refus(QStringLiteral("la création est refusée par la table de destination"));
            if (r) erreur->AjouterResultat(r);
            return erreur;
        }
    }
    if (numeroSource != 0) AjouterTraduction(&destination, numeroSource, numero);
    return {};
}

} // namespace

void EnregistrerServicesEleve() {
    DefinirReglesFusion(QStringLiteral("ELEVE"),
                        TDeclarationReglesFusion().FusionnerArticle(FusionnerEleve).Construire());
}

// ---- Record checks ----

namespace {

const TChampsDumpEleve DumpVerificationEleve = ChampDumpEleve(0);

} // namespace

bool TVerificateurEleve::Vivant(const QString& table, std::uint32_t numero) const {
    return Table() != nullptr && ArticleVivant(Table()->Base(), table, numero);
}

IResultat TVerificateurEleve::VerifierArticle(TOptionsVerificationArticle&) {
    TNetEleve& t = Eleves();
    const TArticleEleve a = t.Courant();
    if (Correct(a)) return {};
    return std::make_shared<TErreur>(TexteErreur(a) +
                                     t.DumpEleveCourant(DumpVerificationEleve, {}, 0, false, 0));
}

IResultat TVerificateurEleve::CorrigerArticle(TOptionsVerificationArticle& options) {
    TNetEleve& t = Eleves();
    const std::uint32_t numero = NumeroCourant();
    const QString dump = t.DumpEleveCourant(DumpVerificationEleve, {}, 0, false, 0);
    if (options.NombreCorrections != 1) {
        // The default did not mend it: the student goes.
        options.Arret = true;
        IResultat r;
        try {
            r = ServicesTablesRessources().SupprimerArticle(t, numero);
        } catch (const std::exception&) {
            r = std::make_shared<TErreur>(QStringLiteral("Suppression impossible"));
        }
        return std::make_shared<TErreur>((EstEchec(r) ? QStringLiteral("Suppression impossible pour le Eleve")
                                                      : QStringLiteral("Suppression du Eleve")) +
                                         dump);
    }
    TArticleEleve copie = t.Courant();
    const QString texte = Corriger(copie);
    // A refused write is caught by the next check of the record, which then deletes it.
    try {
        ServicesTablesRessources().ModifierArticle(t, numero, &copie);
    } catch (const std::exception&) {
    }
    t.Handle()->XiLire(numero);
    return std::make_shared<TErreur>(texte + dump);
}

bool TVerificateurReferenceEleve::Correct(const TArticleEleve& article) {
    TArticleEleve a = article;
    const std::uint32_t n = Champ(a);
    return n == 0 || Vivant(TableReferencee(), n);
}

QString TVerificateurReferenceEleve::TexteErreur(const TArticleEleve&) {
    return QStringLiteral("Numero%1 incorrect pour le Eleve ").arg(NomChamp());
}

QString TVerificateurReferenceEleve::Corriger(TArticleEleve& article) {
    Champ(article) = Defaut();
    return QStringLiteral("Correction Numero%1 pour le Eleve ").arg(NomChamp());
}

bool TVerificateurAnneeEleve::Correct(const TArticleEleve& article) {
    GenresIncorrects = 0;
    TArticleEleve a = article;
    for (int k = 0; k < NombreGenresAnneeEleve; ++k) {
        if ((GenresAnneeUtilises & (1u << k)) == 0) continue;
        const std::uint32_t n = Champ(a.Annees[k]);
        const bool correct = n == 0 ? ZeroAccepte() : Vivant(TableReferencee(), n);
        if (!correct) GenresIncorrects |= TGenresAnnee(1u << k);
    }
    return GenresIncorrects == 0;
}

QString TVerificateurAnneeEleve::TexteErreur(const TArticleEleve&) {
    return QStringLiteral("Numero%1 incorrect pour le Eleve ").arg(NomChamp());
}

QString TVerificateurAnneeEleve::Corriger(TArticleEleve& article) {
    const std::uint32_t defaut = Defaut();
    for (int k = 0; k < NombreGenresAnneeEleve; ++k)
        if ((GenresIncorrects & (1u << k)) != 0) Champ(article.Annees[k]) = defaut;
    return QStringLiteral("Correction Numero%1 pour le Eleve ").arg(NomChamp());
}

bool TVerificateurDivisionGEPDEleve::Correct(const TArticleEleve& article) {
    return article.NomDivisionGEP.Longueur == 0 ||
           Eleves().NumeroDivisionGEPDeNom(article.NomDivisionGEP) != 0;
}

QString TVerificateurDivisionGEPDEleve::TexteErreur(const TArticleEleve&) {
    return QStringLiteral("NomDivisionGEP incorrect pour le Eleve ");
}

QString TVerificateurDivisionGEPDEleve::Corriger(TArticleEleve& article) {
    article.NomDivisionGEP = TypeChaineCourte16{};
    return QStringLiteral("Correction NomDivisionGEP pour le Eleve ");
}

namespace {

TypeChaineCourte25 Rogne(const TypeChaineCourte25& s) {
    return TypeChaineCourte25(SansBlancsExterieurs(s.VersChaine()));
}

} // namespace

bool TVerificateurNomPrenomEleveSansTrim::Correct(const TArticleEleve& article) {
    return Rogne(article.Nom).Egal(article.Nom) && Rogne(article.Prenom).Egal(article.Prenom);
}

QString TVerificateurNomPrenomEleveSansTrim::TexteErreur(const TArticleEleve& article) {
    const bool existe =
        Eleves().ChercherParNomPrenomDate(Rogne(article.Nom), Rogne(article.Prenom), article.Date) != 0;
    return existe ? QStringLiteral("L'eleve courant existe déjà sans espaces")
                  : QStringLiteral("Le nom ou prenom de l'eleve courant existe contient des espaces");
}

QString TVerificateurNomPrenomEleveSansTrim::Corriger(TArticleEleve& article) {
    const QString nom = SansBlancsExterieurs(article.Nom.VersChaine());
    const QString prenom = SansBlancsExterieurs(article.Prenom.VersChaine());
    article.Nom = TypeChaineCourte25(nom);
    article.Prenom = TypeChaineCourte25(prenom);
    for (int compteur = 1;
         compteur < 99 && Eleves().ChercherParNomPrenomDate(article.Nom, article.Prenom, article.Date) != 0;
         ++compteur) {
        const QString suffixe = QStringLiteral("_%1").arg(compteur);
        article.Nom = TypeChaineCourte25(nom + suffixe); // kept to 25 characters
        article.Prenom = TypeChaineCourte25(prenom + suffixe);
    }
    return QStringLiteral("Correction nom et prenom ");
}
