#include "model/cours/WinPrecisionAvant14.h"

#include "database/TablesBase.h"
#include "model/calendrier/WinAlternance.h"
#include "model/cours/WinCours.h"
#include "model/cours/WinRelationCoursRessource.h"
#include "model/ressources/WinMatiere.h"

#include <cstring>

THandlesTable<TNetPrecisionAvant14> HandlesPrecisionAvant14{};

TNetPrecisionAvant14* TablePrecisionAvant14(INetBaseTables& base) {
    return dynamic_cast<TNetPrecisionAvant14*>(base.TableXi(QStringLiteral("PRECISION")));
}

namespace {

const TConditionVersion& PrecisionAvantVersion14() {
    static const TConditionVersion condition = VersionInferieureA(14, 0, 0, 0, 1);
    return condition;
}

TNetXi* TableRessourcePrecision(INetBaseTables& base, std::uint8_t genre) {
    if (genre > std::uint8_t(TypeGenreRessource::Salle)) return nullptr;
    TNetXi* t = base.TableXi(NomTableDeGenreRessource(TypeGenreRessource(genre)));
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

// The resource is an ident of the table of its kind; a kind beyond the five names none.
void LireRessourcePrecision(TNetXi& table, const unsigned char*, unsigned char* memoire, int,
                            IResultat& resultat) {
    TArticlePrecision& a = *reinterpret_cast<TArticlePrecision*>(memoire);
    TNetXi* t = TableRessourcePrecision(table.Base(), std::uint8_t(a.GenreRessource));
    if (t == nullptr) {
        a.Ressource = 0;
        table.ErreurDeserialisation(resultat, QStringLiteral("Ressource inexistante"));
        return;
    }
    a.Ressource = t->NumeroDIdentLu(a.Ressource, true, table, resultat, false, 0);
}

void EcrireRessourcePrecision(TNetXi& table, const unsigned char* memoire, unsigned char* fichier,
                              std::uint32_t, IResultat& resultat) {
    const TArticlePrecision& a = *reinterpret_cast<const TArticlePrecision*>(memoire);
    TNetXi* t = TableRessourcePrecision(table.Base(), std::uint8_t(a.GenreRessource));
    std::uint32_t ident = 0;
    if (t == nullptr)
        table.ErreurSerialisation(resultat, QStringLiteral("Ressource inexistante"));
    else
        ident = t->IdentDeNumeroAEcrire(a.Ressource, true, table, resultat, false, 0);
    std::memcpy(fichier + 16, &ident, 4);
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionPrecisionAvant14() {
    static const auto description = [] {
        TDeclarationTable<TArticlePrecision> t(QStringLiteral("PRECISION"),
                                               QStringLiteral("TNetPrecisionAvant14"));
        const TOptionsReference obligatoire{true, false, 0};
        t.Reference(QStringLiteral("RelationCoursRessource"), &TArticlePrecision::RelationCoursRessource,
                    QStringLiteral("RELATIONCOURSRESSOURCE"), obligatoire)
            .Reference(QStringLiteral("Cours"), &TArticlePrecision::Cours, QStringLiteral("COURS"),
                       obligatoire)
            .Reference(QStringLiteral("Professeur"), &TArticlePrecision::Professeur,
                       QStringLiteral("PROFESSEUR"), obligatoire)
            .Champ(QStringLiteral("Ressource"), &TArticlePrecision::Ressource)
            .Champ(QStringLiteral("Nombre"), &TArticlePrecision::Nombre)
            .Champ(QStringLiteral("GenreRessource"), &TArticlePrecision::GenreRessource);
        t.Index(false, {t.Cle(&TArticlePrecision::RelationCoursRessource),
                        t.Cle(&TArticlePrecision::GenreRessource), t.Cle(&TArticlePrecision::Ressource)});
        t.Index(false, {t.Cle(&TArticlePrecision::Cours), t.Cle(&TArticlePrecision::GenreRessource),
                        t.Cle(&TArticlePrecision::Ressource), t.Cle(&TArticlePrecision::Professeur)});
        t.Index(false, {t.Cle(&TArticlePrecision::GenreRessource), t.Cle(&TArticlePrecision::Ressource),
                        t.Cle(&TArticlePrecision::Cours)});
        // Bytes 25 to 27 are not read.
        t.FormatCourant(TailleArticleFichierPrecision)
            .Champ(&TArticlePrecision::Ident, 0)
            .Champ(&TArticlePrecision::RelationCoursRessource, 4)
            .Champ(&TArticlePrecision::Cours, 8)
            .Champ(&TArticlePrecision::Professeur, 12)
            .Champ(&TArticlePrecision::Ressource, 16)
            .Champ(&TArticlePrecision::Nombre, 20)
            .Champ(&TArticlePrecision::GenreRessource, 24)
            .RegleLecture(LireRessourcePrecision)
            .RegleEcriture(EcrireRessourcePrecision);
        return t.Construire();
    }();
    return description;
}

TNetPrecisionAvant14::TNetPrecisionAvant14(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionPrecisionAvant14()),
      inscription_(HandlesPrecisionAvant14, this, slot) {}

TNetPrecisionAvant14::~TNetPrecisionAvant14() = default;

QString TNetPrecisionAvant14::ClassePourVersion(const TypeVersion& version) {
    return PrecisionAvantVersion14()(version) ? QStringLiteral("TNetPrecisionAvant14") : QString();
}

std::unique_ptr<TNetPrecisionAvant14> TNetPrecisionAvant14::CreerTable(INetBaseTables& base,
                                                                       const TypeVersion& version, int slot) {
    if (ClassePourVersion(version).isEmpty()) return nullptr;
    return PreparerTable(std::make_unique<TNetPrecisionAvant14>(base, slot), version);
}

bool TNetPrecisionAvant14::ParcourirPrecisionsDuCours(std::uint32_t Cours,
                                                      const std::function<bool()>& Traitement) {
    if (Handle() == nullptr) return false;
    XiGardeCourant garde(*Handle());
    std::vector<std::uint32_t> precisions;
    TArticlePrecision a;
    for (std::uint32_t n : Handle()->XiListerNumeros(3))
        if (LireArticle(n, a) && a.Cours == Cours) precisions.push_back(n);
    for (std::uint32_t n : precisions) {
        if (!Handle()->XiLire(n)) continue;
        if (Traitement()) return true;
    }
    return false;
}

std::uint8_t AvecPrecisionsAConvertir(INetBaseTables& base, std::uint32_t Cours) {
    std::uint8_t resultat = 0;
    if (TNetPrecisionAvant14* precisions = TablePrecisionAvant14(base))
        if (precisions->ParcourirPrecisionsDuCours(Cours, [] { return true; })) resultat |= PrecisionsDuCours;
    TNetCours* cours = TableCours(base);
    TArticleCours c{};
    if (cours == nullptr || !cours->LireArticle(Cours, c)) return resultat;
    if (TNetRelationCoursRessource* relations = TableRelationCoursRessource(base)) {
        TNetMatiere* matieres = TableMatiere(base);
        TNetAlternance* alternances = TableAlternance(base);
        const std::uint32_t matiereVide = matieres != nullptr ? matieres->NumeroMatiereVide() : 0;
        const std::uint32_t alternanceVide = alternances != nullptr ? alternances->NumeroAlternanceVide() : 0;
        TArticleRelationCoursRessource r{};
        for (std::uint32_t n : relations->TousLesNumeros()) {
            if (!relations->LireArticle(n, r) || r.Cours != Cours ||
                r.GenreRessource != TypeGenreRessource::Professeur)
                continue;
            if ((r.Matiere != matiereVide && r.Matiere != c.Matiere) || r.Alternance != alternanceVide ||
                r.Ponderation != 0 || !r.NomGroupe.VersChaine().isEmpty()) {
                resultat |= PrecisionsProfesseursDuCours;
                break;
            }
        }
    }
    if (c.ModeRepartition != 0) resultat |= PrecisionsRepartitionDuCours;
    return resultat;
}

void EnregistrerPrecisionsAvant14() {
    EnregistrerCreationTable(
        QStringLiteral("PRECISION"), [](INetBaseTables& t, const TypeVersion& v, int slot) {
            return std::unique_ptr<TCustomNetDonnee>(TNetPrecisionAvant14::CreerTable(t, v, slot));
        });
}
