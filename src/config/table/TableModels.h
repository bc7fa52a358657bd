// The two concrete tables and their facades.
//
// ElementInfo_GeneralModelImpl / Level_GeneralModelImpl are LocalModel tables keyed by `ID`, loaded in
// their constructors. The facades own one table each and expose lookups by ID and the record list.
// A facade can also be built from bytes in hand (a catalogue given to a tool or the automation).
#pragma once

#include "config/table/ElementInfo_General.h"
#include "config/table/Level_General.h"
#include "config/table/LocalModel.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace config {

// Bytes of a table together with the name its log lines use.
struct TableBytes {
    std::optional<std::vector<std::uint8_t>> bytes;
    std::string path;
};

class ElementInfo_GeneralModelImpl : public LocalModel<ElementInfo_General, int> {
public:
    ElementInfo_GeneralModelImpl() { initialise(); }
    explicit ElementInfo_GeneralModelImpl(const TableBytes& source) { initialiseFrom(source.bytes, source.path); }

protected:
    int GetBeanKey(const ElementInfo_General& bean) const override { return bean.ID; }
    std::string TableClassName() const override { return "ElementInfo_GeneralModelImpl"; }
};

class Level_GeneralModelImpl : public LocalModel<Level_General, int> {
public:
    Level_GeneralModelImpl() { initialise(); }
    explicit Level_GeneralModelImpl(const TableBytes& source) { initialiseFrom(source.bytes, source.path); }

protected:
    int GetBeanKey(const Level_General& bean) const override { return bean.ID; }
    std::string TableClassName() const override { return "Level_GeneralModelImpl"; }
};

class ElementInfo_GeneralModel {
public:
    ElementInfo_GeneralModel() : modelImpl(std::make_unique<ElementInfo_GeneralModelImpl>()) {}
    explicit ElementInfo_GeneralModel(const TableBytes& source)
        : modelImpl(std::make_unique<ElementInfo_GeneralModelImpl>(source)) {}

    // nullptr (with a warning in the log) when no record has that ID.
    const ElementInfo_General* GetElementById(int id) const { return modelImpl->GetElementById(id); }
    const std::vector<std::unique_ptr<ElementInfo_General>>& GetAllElements() const { return modelImpl->GetAllElement(); }

private:
    std::unique_ptr<ElementInfo_GeneralModelImpl> modelImpl;
};

class Level_GeneralModel {
public:
    Level_GeneralModel() : modelImpl(std::make_unique<Level_GeneralModelImpl>()) {}
    explicit Level_GeneralModel(const TableBytes& source) : modelImpl(std::make_unique<Level_GeneralModelImpl>(source)) {}

    const Level_General* GetElementById(int id) const { return modelImpl->GetElementById(id); }
    const std::vector<std::unique_ptr<Level_General>>& GetAllElements() const { return modelImpl->GetAllElement(); }

private:
    std::unique_ptr<Level_GeneralModelImpl> modelImpl;
};

} // namespace config
