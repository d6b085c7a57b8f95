#include "engine/ContexteContraintesCours.h"

#include "model/cours/RequetesCours.h"
#include "model/cours/RequetesRelationCoursRessource.h"
#include "model/cours/WinRelationCours.h"
#include "model/semaines/SemainesPlaces.h"

#include <algorithm>

// ---- TTableAutresCours ----

void TTableAutresCours::Activer(std::uint32_t PlacesParJour) {
    Desactiver();
    largeur_ = PlacesParJour;
    active_ = true;
}

void TTableAutresCours::Desactiver() {
    active_ = false;
    cles_.clear();
    semaines_.clear();
    std::fill(index_.begin(), index_.end(), 0u);
}

std::size_t TTableAutresCours::Case(const TypeCle& Cle) const {
    const std::size_t masque = index_.size() - 1;
    std::size_t i = Hache(Cle) & masque;
    while (index_[i] != 0 && !(cles_[index_[i] - 1] == Cle))
        i = (i + 1) & masque;
    return i;
}

void TTableAutresCours::Agrandir() {
    index_.assign(std::max<std::size_t>(64, index_.size() * 2), 0u);
    for (std::uint32_t n = 0; n < cles_.size(); ++n)
        index_[Case(cles_[n])] = n + 1;
}

std::uint64_t* TTableAutresCours::Ajouter(const TypeCle& Cle) {
    if ((cles_.size() + 1) * 2 > index_.size()) Agrandir();
    const std::size_t i = Case(Cle);
    if (index_[i] == 0) {
        cles_.push_back(Cle);
        semaines_.resize(semaines_.size() + largeur_, 0);
        index_[i] = std::uint32_t(cles_.size());
    }
    return semaines_.data() + std::size_t(index_[i] - 1) * largeur_;
}

const std::uint64_t* TTableAutresCours::Chercher(const TypeCle& Cle) const {
    if (index_.empty()) return nullptr;
    const std::size_t i = Case(Cle);
    return index_[i] == 0 ? nullptr : semaines_.data() + std::size_t(index_[i] - 1) * largeur_;
}

// ---- TContexteContraintesCours ----

TContexteContraintesCours::TContexteContraintesCours(const TypeDimensionsGrille& Dimensions)
    : TContexteContraintes(Dimensions), table_(std::make_shared<TTableAutresCours>()),
      matieres_(std::make_shared<std::vector<std::uint32_t>>()),
      infosDJ_(std::make_shared<std::vector<TypeInfoDJ>>(NombreInfosJoursSemaines + 1)),
      infosDP_(std::make_shared<std::vector<TypeInfoDP>>(NombreInfosJoursSemaines + 1)) {
    DomaineExclusion = MasqueDomaine;
}

TContexteContraintesCours::~TContexteContraintesCours() = default;

void TContexteContraintesCours::CreerTableAutresCours() {
    if (!table_) table_ = std::make_shared<TTableAutresCours>();
    table_->Activer(Dimensions().PlacesParJour);
    domainesAutreCours_ = nullptr;
}

void TContexteContraintesCours::DetruireTableAutresCours() {
    if (table_) table_->Desactiver();
    domainesAutreCours_ = nullptr;
}

bool TContexteContraintesCours::CollecterPlacesCours(std::uint32_t NumeroCours, bool AvecRepartitions,
                                                     TypeGenreRessource Genre, std::uint32_t Ressource) {
    TTableAutresCours* table = TableAutresCours();
    const std::uint32_t ppj = Dimensions().PlacesParJour;
    if (table == nullptr || ppj == 0) return false;
    TArticleCours u{};
    TArticleCours o{};
    if (!TCours::LireArticle(Cours, u) || !TCours::LireArticle(NumeroCours, o)) return false;
    std::uint64_t* domaines = table->Ajouter({NumeroCours, std::uint8_t(Genre), Ressource});

    // The places of one course against the course under test.
    const auto ajouter = [&](const TArticleCours& autre) {
        // A replacement looks only at the courses that hold the resource under test.
        if ((Modes & ModeContexteRemplacement) != 0 &&
            !EstRessourceDansCours(TypeGenreRessource(GenreRessource), this->Ressource, Cours, MasqueDomaine))
            return;
        const bool pere = u.Parente == TypeParenteCours::CoursPere;
        const std::uint32_t decalage = pere && autre.Parente == TypeParenteCours::CoursFils ? autre.Place : 0;
        if (pere && autre.Periode != u.Periode && autre.Periode != TypePeriodeCours::SemaineAB &&
            u.Periode != TypePeriodeCours::SemaineAB)
            return;
        const std::uint32_t place = PlaceDeCours(autre);
        if (place >= Dimensions().PlacesParSemaine) return; // not on the grid
        const std::uint32_t p = place % ppj;
        const std::uint32_t e = p + autre.Duree;
        const std::uint32_t s = u.Duree < p + 1 ? p - u.Duree + 1 : 0;
        const std::uint64_t semaines = MotDomaine(autre.DomaineCours) & MotMasqueDomaine;
        for (std::uint32_t t = std::max(s, decalage); t < e; ++t)
            if (t - decalage < ppj) domaines[t - decalage] |= semaines;
    };

    // Bit 0 of the distribution flags: the parent's sessions are shared out, the parent stands for them.
    if (o.Parente != TypeParenteCours::CoursPere || (o.EtatRepartition & 1) != 0) {
        ajouter(o);
    } else {
        ListerSeancesCours(NumeroCours, seances_);
        TArticleCours seance{};
        for (const std::uint32_t f : seances_)
            if (TCours::LireArticle(f, seance) && EstRessourceDansCours(Genre, Ressource, f, MasqueDomaine))
                ajouter(seance);
    }
    (void)AvecRepartitions; // the regrouped class parts of a replacement are not told apart yet
    return true;
}

bool TContexteContraintesCours::PositionnerAutreCours(const TArticleCours& Autre, std::uint32_t NumeroAutre,
                                                      TypeGenreRessource Genre, std::uint32_t Ressource) {
    domainesAutreCours_ = nullptr;
    const TTableAutresCours* table = TableAutresCours();
    if (table == nullptr) return false;
    const std::uint32_t cours = Autre.CoursPere == CoursPere ? NumeroAutre : Autre.CoursPere;
    domainesAutreCours_ = table->Chercher({cours, std::uint8_t(Genre), Ressource});
    return domainesAutreCours_ != nullptr;
}

std::uint32_t TContexteContraintesCours::PlaceDeCours(const TArticleCours& Article) const {
    return SurDomainePotentiel ? Article.Place : TCours::PlaceAbsolue(Article);
}

void TContexteContraintesCours::DomaineDeCours(const TArticleCours& Article, TDomaine& Domaine) const {
    Domaine = SurDomainePotentiel ? Article.DomainePotentiel : Article.DomaineCours;
}

bool TContexteContraintesCours::EstJourDePlaceEvalue(std::uint32_t P) const {
    if ((Modes & ModeContextePlaceFixe) == 0) return true;
    const std::uint32_t ppj = Dimensions().PlacesParJour;
    return ppj != 0 && P / ppj == Jour;
}

void TContexteContraintesCours::ViderInfosDJ() {
    for (TypeInfoDJ& i : *infosDJ_) {
        i.DebutApresMidi = 0;
        i.FinMatinee = 0;
        i.FenetresMidi.clear();
        i.DecoupagesMidi.clear();
    }
}

void TContexteContraintesCours::ViderInfosDP() {
    std::fill(infosDP_->begin(), infosDP_->end(), TypeInfoDP{});
}

void TContexteContraintesCours::AjouterMatiere(std::uint32_t Matiere) {
    std::vector<std::uint32_t>& m = *matieres_;
    const auto it = std::lower_bound(m.begin(), m.end(), Matiere);
    if (it == m.end() || *it != Matiere) m.insert(it, Matiere);
}

void TContexteContraintesCours::Assigner(const TContexteContraintes& Source) {
    TContexteContraintes::Assigner(Source);
    const auto* s = dynamic_cast<const TContexteContraintesCours*>(&Source);
    if (s == nullptr) return;
    table_ = s->table_;
    domainesAutreCours_ = s->domainesAutreCours_;
    Parente = s->Parente;
    CoursPere = s->CoursPere;
    Periode = s->Periode;
    Jour = s->Jour;
    DomainePlace = s->DomainePlace;
    Site = s->Site;
    SiteEssaye = s->SiteEssaye;
    SurDomainePotentiel = s->SurDomainePotentiel;
    matieres_ = s->matieres_;
    NbOccurrences = s->NbOccurrences;
    infosDP_ = s->infosDP_;
    infosDJ_ = s->infosDJ_;
    CoursExclus = s->CoursExclus;
    DomaineExclusion = s->DomaineExclusion;
}

bool TContexteContraintesCours::EstCoursAConsiderer(std::uint32_t NumeroCours) const {
    if (Parente != std::uint8_t(TypeParenteCours::CoursPere)) return true;
    const TAnalyseSeancesCoursComplexe& analyse = AnalyseSeancesCoursComplexe();
    return !analyse || (analyse(NumeroCours) & 1) != 0;
}

void ListerSeancesCours(std::uint32_t Pere, std::vector<std::uint32_t>& Seances) {
    Seances.clear();
    const TNetRelationCours* t = RelationCoursBaseCourante();
    if (t == nullptr || t->Handle() == nullptr || Pere == 0 || !CoursExiste(Pere)) return;
    TArticleRelationCours cle{};
    cle.NumeroCoursPere = Pere;
    TParcoursXi p;
    t->Handle()->XiParcoursDebutCle(p, 2, &cle);
    for (const void* adresse = nullptr; t->Handle()->XiParcoursSuivantAdresse(p, adresse);) {
        const auto* a = static_cast<const TArticleRelationCours*>(adresse);
        if (a->NumeroCoursPere != Pere) break;
        Seances.push_back(a->NumeroCoursFils);
    }
}

TAnalyseSeancesCoursComplexe& AnalyseSeancesCoursComplexe() {
    static TAnalyseSeancesCoursComplexe analyse;
    return analyse;
}
