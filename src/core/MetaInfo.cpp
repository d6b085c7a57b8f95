#include "core/MetaInfo.h"

#include "core/BinaryFormatter.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

const QString NomNil = QStringLiteral("NIL");

QString EnMajuscules(const QString& nom) {
    return nom.toUpper();
}

} // namespace

TObjetSerialisable::~TObjetSerialisable() = default;

const TMetaInfo* TObjetSerialisable::GetMetaInfo() const {
    return TSingletonMetaInfo::Instance().MetaInfoDeType(typeid(*this));
}

EMetaInfo::EMetaInfo(const QString& nom)
    : ExceptionZef(
          QStringLiteral("Les méta-informations de nom \"%1\" sont incomplètes ou manquantes.").arg(nom)),
      Nom_(nom) {}

TContexteLecture::TContexteLecture(std::initializer_list<QString> noms) {
    for (const QString& nom : noms)
        Noms_.append(EnMajuscules(nom));
}

TContexteLecture::TContexteLecture(const QStringList& noms) {
    for (const QString& nom : noms)
        Noms_.append(EnMajuscules(nom));
}

bool TContexteLecture::Autorise(const QString& nom) const {
    return Noms_.contains(EnMajuscules(nom));
}

struct TSingletonMetaInfo::Donnees {
    mutable std::mutex verrou;
    std::vector<std::unique_ptr<TMetaInfo>> entrees;
    std::map<QString, std::vector<const TMetaInfo*>> parNom; // several entries may share one name
    std::map<std::type_index, const TMetaInfo*> parType;

    const TMetaInfo* ParNom(const QString& nom) const {
        const auto it = parNom.find(EnMajuscules(nom));
        if (it == parNom.end() || it->second.size() != 1) return nullptr;
        return it->second.front();
    }
};

TSingletonMetaInfo& TSingletonMetaInfo::Instance() {
    static TSingletonMetaInfo instance;
    return instance;
}

TSingletonMetaInfo::TSingletonMetaInfo() : d(std::make_unique<Donnees>()) {}
TSingletonMetaInfo::~TSingletonMetaInfo() = default;

const TMetaInfo& TSingletonMetaInfo::DeclarerClasse(const QString& nom, std::type_index type,
                                                    TCreateurObjet creer, const QStringList& alias) {
    auto entree = std::make_unique<TMetaInfo>();
    entree->Nom = EnMajuscules(nom);
    for (const QString& a : alias) {
        const QString majuscules = EnMajuscules(a);
        if (!entree->Alias.contains(majuscules) && majuscules != entree->Nom)
            entree->Alias.append(majuscules);
    }
    if (entree->Nom.isEmpty() || entree->Nom == NomNil || entree->Alias.contains(QString()) ||
        entree->Alias.contains(NomNil))
        throw std::invalid_argument("TSingletonMetaInfo::DeclarerClasse: nom de classe invalide");
    entree->Creer = std::move(creer);
    entree->Type = type;

    std::lock_guard<std::mutex> garde(d->verrou);
    if (const auto it = d->parType.find(type); it != d->parType.end()) return *it->second;
    const TMetaInfo* e = entree.get();
    d->entrees.push_back(std::move(entree));
    d->parType.emplace(type, e);
    d->parNom[e->Nom].push_back(e);
    for (const QString& a : e->Alias)
        d->parNom[a].push_back(e);
    return *e;
}

const TMetaInfo* TSingletonMetaInfo::MetaInfoDeNom(const QString& nom) const {
    std::lock_guard<std::mutex> garde(d->verrou);
    return d->ParNom(nom);
}

const TMetaInfo* TSingletonMetaInfo::MetaInfoDeType(std::type_index type) const {
    std::lock_guard<std::mutex> garde(d->verrou);
    const auto it = d->parType.find(type);
    return it == d->parType.end() ? nullptr : it->second;
}

std::unique_ptr<TObjetSerialisable> TSingletonMetaInfo::CreerObjet(const QString& nom,
                                                                   const TContexteLecture& contexte) const {
    if (!contexte.Autorise(nom)) throw EMetaInfo(nom);
    if (EnMajuscules(nom) == NomNil) return nullptr;
    TCreateurObjet creer;
    {
        std::lock_guard<std::mutex> garde(d->verrou);
        const TMetaInfo* entree = d->ParNom(nom);
        if (!entree) throw EMetaInfo(nom);
        creer = entree->Creer;
    }
    // Outside the lock: a constructor may itself consult the registry.
    return creer ? creer() : nullptr;
}

void TSingletonMetaInfo::EcrireObjet(TCustomFormatter& formatter, const TObjetSerialisable* objet) const {
    if (!objet) {
        formatter.EcrireString(NomNil);
        return;
    }
    const TMetaInfo* entree = MetaInfoDeType(typeid(*objet));
    if (!entree) throw std::logic_error("TSingletonMetaInfo::EcrireObjet: classe non déclarée");
    formatter.EcrireString(entree->Nom);
    objet->Ecrire(formatter);
}

std::unique_ptr<TObjetSerialisable> TSingletonMetaInfo::LireObjet(TCustomFormatter& formatter,
                                                                  const TContexteLecture& contexte) const {
    QString nom;
    formatter.LireString(nom);
    std::unique_ptr<TObjetSerialisable> objet = CreerObjet(nom, contexte);
    if (objet) objet->Lire(formatter);
    return objet;
}
