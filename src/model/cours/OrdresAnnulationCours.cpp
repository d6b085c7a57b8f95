#include "model/cours/OrdresAnnulationCours.h"

#include "database/NetBaseTrans.h"
#include "model/semaines/SemainesPlaces.h"

TSuppressionEtiquettesCoursSemaines& SuppressionEtiquettesCoursSemaines() {
    static TSuppressionEtiquettesCoursSemaines suppression;
    return suppression;
}

namespace {

TNetAnnulationCours* AnnulationsDeSlotOrdre(int NumeroBase) {
    TNetAnnulationCours* t = TableDeSlot(HandlesAnnulationCours, NumeroBase);
    return t != nullptr && t->Handle() != nullptr ? t : nullptr;
}

// An absence's ident for a number, and back (0 when there is none).
std::uint32_t IdentAbsenceOrdre(int NumeroBase, std::uint32_t Absence) {
    INetBaseTables* base = NetBaseNumero(NumeroBase);
    TNetXi* absences = base != nullptr ? base->TableXi(QStringLiteral("ABSENCE")) : nullptr;
    std::uint32_t ident = 0;
    return absences != nullptr && absences->IdentDeNumero(Absence, ident) ? ident : 0;
}

std::uint32_t NumeroAbsenceOrdre(int NumeroBase, std::uint32_t Ident) {
    INetBaseTables* base = NetBaseNumero(NumeroBase);
    TNetXi* absences = base != nullptr ? base->TableXi(QStringLiteral("ABSENCE")) : nullptr;
    std::uint32_t numero = 0;
    return absences != nullptr && absences->NumeroDIdent(Ident, numero) ? numero : 0;
}

// Keeps the cancellation table's current record around the treatment.
class TGardeAnnulationsOrdre {
public:
    explicit TGardeAnnulationsOrdre(TNetAnnulationCours* Table) : table_(Table) {
        if (table_ != nullptr) table_->EmpilerCourant();
    }
    ~TGardeAnnulationsOrdre() {
        if (table_ != nullptr) table_->DepilerCourant();
    }
    TGardeAnnulationsOrdre(const TGardeAnnulationsOrdre&) = delete;
    TGardeAnnulationsOrdre& operator=(const TGardeAnnulationsOrdre&) = delete;

private:
    TNetAnnulationCours* table_;
};

} // namespace

// ---- Creation ----

TOrdreCreerAnnulationCours::TOrdreCreerAnnulationCours(int NumeroBase, const TDomaine& Domaine,
                                                       std::int32_t CauseAnnulation, std::uint32_t Cours)
    : TOrdreEmploiDuTemps(NumeroBase), Cours(Cours), CauseAnnulation(CauseAnnulation), Domaine(Domaine) {}

void TOrdreCreerAnnulationCours::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    EcrireEntier(F, IdentDeCoursOrdre(Cours));
    if (CauseAnnulation < 1)
        F.EcrireInteger(CauseAnnulation);
    else
        F.EcrireCardinal(IdentAbsenceOrdre(NumeroBase(), AbsenceDeCause(CauseAnnulation)));
    EcrireDomaine(F, Domaine);
}

void TOrdreCreerAnnulationCours::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    Cours = NumeroDeCoursOrdre(LireEntier(F));
    std::int32_t cause = 0;
    if (F.LireInteger(cause) < 0) throw EErreurFlux(QString::fromUtf8(MessageErreurLectureFlux));
    // A positive value is an absence's ident; an unknown one names no absence and is refused later.
    CauseAnnulation = cause < 1 ? cause : std::int32_t(NumeroAbsenceOrdre(NumeroBase(), std::uint32_t(cause)));
    if (cause > 0 && CauseAnnulation == 0) CauseAnnulation = CauseAbsenceIntrouvable;
    Domaine = LireDomaine(F);
}

void TOrdreCreerAnnulationCours::EcrireReponse(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireReponse(F);
    std::uint32_t ident = 0;
    if (const TNetAnnulationCours* t = AnnulationsDeSlotOrdre(NumeroBase())) t->IdentDeNumero(Annulation, ident);
    EcrireEntier(F, ident);
}

void TOrdreCreerAnnulationCours::LireReponse(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireReponse(F);
    const std::uint32_t ident = LireEntier(F);
    Annulation = 0;
    if (const TNetAnnulationCours* t = AnnulationsDeSlotOrdre(NumeroBase()); t != nullptr && ident != 0)
        t->NumeroDIdent(ident, Annulation);
}

IResultat TOrdreCreerAnnulationCours::Traiter() {
    Annulation = 0;
    TNetAnnulationCours* annulations = AnnulationsDeSlotOrdre(NumeroBase());
    TNetCours* cours = TableCoursOrdre();
    INetBaseTables* base = Base();
    if (annulations == nullptr || cours == nullptr || base == nullptr || !cours->CoursExiste(Cours))
        return std::make_shared<TErreurArticleInexistant>();
    if (CauseAnnulation > 0 && !AbsenceExiste(*base, AbsenceDeCause(CauseAnnulation)))
        return std::make_shared<TErreurArticleInexistant>();
    if ((MotDomaine(Domaine) & MotMasqueDomaine) == 0) return std::make_shared<TErreurArgumentsInvalides>();
    TGardeAnnulationsOrdre garde(annulations);
    TArticleAnnulationCours& tampon = annulations->Courant();
    tampon = TArticleAnnulationCours{};
    tampon.Cours = Cours;
    tampon.CauseAnnulation = CauseAnnulation;
    tampon.DomaineAnnulation = Domaine;
    IResultat r = CreerAnnulationCoursAcces(Acces());
    if (!EstEchec(r)) Annulation = annulations->Handle()->XiNumeroCourant();
    return r;
}

// ---- Change of weeks ----

TOrdreModifierDomainesAnnulationCours::TOrdreModifierDomainesAnnulationCours(int NumeroBase,
                                                                             std::vector<std::uint32_t> Annulations,
                                                                             const TDomaine& DomaineAjout,
                                                                             const TDomaine& DomaineRetrait)
    : TOrdreEmploiDuTemps(NumeroBase), Annulations(std::move(Annulations)), DomaineAjout(DomaineAjout),
      DomaineRetrait(DomaineRetrait) {}

void TOrdreModifierDomainesAnnulationCours::EcrireRequete(TBinaryFormatter& F) const {
    TOrdreEmploiDuTemps::EcrireRequete(F);
    std::vector<std::uint32_t> idents(Annulations.size(), 0);
    if (const TNetAnnulationCours* t = AnnulationsDeSlotOrdre(NumeroBase()))
        for (std::size_t i = 0; i < Annulations.size(); ++i)
            t->IdentDeNumero(Annulations[i], idents[i]);
    EcrireTableauCardinal(F, idents);
    EcrireDomaine(F, DomaineAjout);
    EcrireDomaine(F, DomaineRetrait);
}

void TOrdreModifierDomainesAnnulationCours::LireRequete(TBinaryFormatter& F) {
    TOrdreEmploiDuTemps::LireRequete(F);
    LireTableauCardinal(F, Annulations);
    const TNetAnnulationCours* t = AnnulationsDeSlotOrdre(NumeroBase());
    for (std::uint32_t& a : Annulations) {
        std::uint32_t numero = 0;
        if (t == nullptr || a == 0 || !t->NumeroDIdent(a, numero)) numero = 0;
        a = numero;
    }
    DomaineAjout = LireDomaine(F);
    DomaineRetrait = LireDomaine(F);
}

IResultat TOrdreModifierDomainesAnnulationCours::Traiter() {
    TNetAnnulationCours* annulations = AnnulationsDeSlotOrdre(NumeroBase());
    INetBaseTables* base = Base();
    if (annulations == nullptr || base == nullptr) return std::make_shared<TErreurArticleInexistant>();
    // A list that stops half way leaves every cancellation as it was.
    TGardeTransactionOrdre transaction(*base);
    TGardeAnnulationsOrdre garde(annulations);
    const std::uint64_t ajout = MotDomaine(DomaineAjout);
    const std::uint64_t retrait = MotDomaine(DomaineRetrait);
    for (const std::uint32_t numero : Annulations) {
        if (numero == 0 || !annulations->Handle()->XiLire(numero)) return std::make_shared<TErreurArticleInexistant>();
        TArticleAnnulationCours& tampon = annulations->Courant();
        const std::uint32_t cours = tampon.Cours;
        const std::uint64_t nouvelles = (ajout | (MotDomaine(tampon.DomaineAnnulation) & ~retrait)) & MotMasqueDomaine;
        tampon.DomaineAnnulation = DomaineDeMot(nouvelles);
        IResultat r = nouvelles != 0 ? ModifierAnnulationCoursAcces(Acces()) : SupprimerAnnulationCoursAcces(Acces());
        if (EstEchec(r)) return r;
        // The course's labels of the weeks removed go; a failure stops the order like any other.
        const std::uint64_t semainesRetirees = retrait & 0x00FFFFFFFFFFFFFEull;
        if (semainesRetirees != 0)
            if (const auto& etiquettes = SuppressionEtiquettesCoursSemaines())
                if (IResultat e = etiquettes(NumeroBase(), cours, DomaineDeMot(semainesRetirees)); EstEchec(e)) return e;
    }
    transaction.Valider();
    return {};
}
