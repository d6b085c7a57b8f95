#include "model/eleves/WinLieuAvant14.h"

#include "core/Comparaisons.h"
#include "database/NetBase.h"
#include "model/ecole/WinProfesseur.h"
#include "model/eleves/WinEleve.h"
#include "model/eleves/WinVille.h"

#include <exception>

THandlesTable<TNetLieuAvant14> HandlesLieuAvant14{};

TNetLieuAvant14* TableLieuAvant14(INetBaseTables& base) {
    return dynamic_cast<TNetLieuAvant14*>(base.TableXi(QStringLiteral("LIEU")));
}

namespace {

const TConditionVersion& AvantVersion14() {
    static const TConditionVersion condition = VersionInferieureA(14, 0, 0, 0, 1);
    return condition;
}

// Each student record through the record change of the resource tables; a refusal or a failure leaves
// that student as he is.
void AffecterVilleParEnregistrement(INetBaseTables& base, const std::vector<std::uint32_t>& eleves,
                                    std::uint32_t ville) {
    TNetEleve* table = TableEleve(base);
    if (table == nullptr || table->Handle() == nullptr) return;
    if (ville != 0) {
        TNetVille* villes = TableVille(base);
        if (villes == nullptr || !villes->VilleExiste(ville)) return;
    }
    for (std::uint32_t numero : eleves) {
        TArticleEleve article;
        if (!table->LireArticle(numero, article) || article.VilleNaissance == ville) continue;
        article.VilleNaissance = ville;
        try {
            ServicesTablesRessources().ModifierArticle(*table, numero, &article);
        } catch (const std::exception&) {
        }
    }
}

} // namespace

std::shared_ptr<const TDescriptionTable> DescriptionLieuAvant14() {
    static const auto description = [] {
        TDeclarationTable<TArticleLieu> t(QStringLiteral("LIEU"), QStringLiteral("TNetLieuAvant14"));
        t.Champ(QStringLiteral("Nom"), &TArticleLieu::Nom)
            .Reference(QStringLiteral("Pays"), &TArticleLieu::Pays, QStringLiteral("PAYS"));
        // Equal names are accepted: older files may hold two places of the same name (letter case aside),
        // and refusing the second would leave its students without a town.
        t.Index(false, {t.Cle(&TArticleLieu::Nom, ComparerChainesCourtes, sizeof(TypeChaineCourte30))});
        t.Index(false, {t.Cle(&TArticleLieu::Pays)});
        // Byte 35 is not read.
        t.FormatCourant(TailleArticleFichierLieu)
            .Champ(&TArticleLieu::Ident, 0)
            .ChaineAnsi(&TArticleLieu::Nom, 4, 30)
            .Champ(&TArticleLieu::Pays, 36);
        return t.Construire();
    }();
    return description;
}

TNetLieuAvant14::TNetLieuAvant14(INetBaseTables& base, int slot)
    : TNetTableEntite(base, DescriptionLieuAvant14()), inscription_(HandlesLieuAvant14, this, slot) {}

TNetLieuAvant14::~TNetLieuAvant14() = default;

QString TNetLieuAvant14::ClassePourVersion(const TypeVersion& version) {
    return AvantVersion14()(version) ? QStringLiteral("TNetLieuAvant14") : QString();
}

std::unique_ptr<TNetLieuAvant14> TNetLieuAvant14::CreerTable(INetBaseTables& base, const TypeVersion& version,
                                                             int slot) {
    if (ClassePourVersion(version).isEmpty()) return nullptr;
    return PreparerTable(std::make_unique<TNetLieuAvant14>(base, slot), version);
}

void TNetLieuAvant14::MemoriserLieuEleve(std::uint32_t lieu, std::uint32_t eleve) {
    elevesParLieu_[lieu].insert(eleve);
}

bool TNetLieuAvant14::ChercherLieuParIdent(std::uint32_t ident) {
    if (Handle() == nullptr) return false;
    Courant().Ident = ident;
    Handle()->XiChercher(1);
    return Handle()->XiStatut() == 1;
}

std::uint32_t TNetLieuAvant14::NumeroDeLieuParIdent(std::uint32_t ident) const {
    std::uint32_t numero = 0;
    return Handle() != nullptr && NumeroDIdent(ident, numero) ? numero : 0;
}

std::uint32_t TNetLieuAvant14::VilleDeLieu(std::uint32_t lieu) {
    const std::uint32_t numero = NumeroDeLieuParIdent(lieu);
    TArticleLieu article;
    if (numero == 0 || !LireArticle(numero, article)) return 0;
    if (const auto it = villeParLieu_.find(numero); it != villeParLieu_.end()) return it->second;
    TNetVille* villes = TableVille(Base());
    if (villes == nullptr || villes->Handle() == nullptr) return 0;
    QString libelle;
    QString departement;
    if (!DecomposerLibelleVille(article.Nom.VersChaine(), libelle, departement)) return 0;
    if (!villes->ObtenirVille(libelle, departement)) return 0;
    const std::uint32_t ville = villes->Handle()->XiNumeroCourant();
    if (ville != 0) villeParLieu_[numero] = ville;
    return ville;
}

void TNetLieuAvant14::ConvertirLieuxEleves() {
    TNetEleve* eleves = TableEleve(Base());
    if (eleves != nullptr) {
        for (const auto& [lieu, eleve] : eleves->LieuxAvant14())
            MemoriserLieuEleve(lieu, eleve);
        eleves->OublierLieuxAvant14();
    }
    const auto lieux = std::move(elevesParLieu_);
    elevesParLieu_.clear();
    const TAffectationVilleNaissance& affecter =
        AffectationVilleNaissanceEleves() ? AffectationVilleNaissanceEleves()
                                          : TAffectationVilleNaissance(AffecterVilleParEnregistrement);
    for (const auto& [lieu, idents] : lieux) {
        const std::uint32_t ville = VilleDeLieu(lieu);
        std::vector<std::uint32_t> numeros;
        for (std::uint32_t ident : idents)
            if (const std::uint32_t n = eleves != nullptr ? eleves->NumeroDEleveParIdent(ident) : 0; n != 0)
                numeros.push_back(n);
        try {
            affecter(Base(), numeros, ville);
        } catch (const std::exception&) {
            // Not reported: the students of that place keep no town.
        }
    }
}

void ConvertirLieuxEleves(INetBaseTables& base) {
    if (TNetLieuAvant14* lieux = TableLieuAvant14(base)) lieux->ConvertirLieuxEleves();
}

TAffectationVilleNaissance& AffectationVilleNaissanceEleves() {
    static TAffectationVilleNaissance affectation;
    return affectation;
}

void EnregistrerConversionLieuxAvant14() {
    static bool enregistree = false;
    if (enregistree) return;
    enregistree = true;
    TNetBase::AjouterEtapeApresChargerBase([](TNetBase& base) -> IResultat {
        ConvertirLieuxEleves(base);
        return {};
    });
}
