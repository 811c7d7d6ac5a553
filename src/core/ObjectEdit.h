#pragma once
// Steps every scene object takes alike when it is dragged or edited in its properties form.
#include "core/PropertiesForm.h"
#include "core/RayObject.h"

#include <functional>
#include <initializer_list>
#include <tuple>

// Puts the given fields back to the values they had at construction when the scope ends, also
// when an exception leaves it. A drag preview draws the object at the proposed place this way
// without keeping it.
template <class... Fields>
class tKeepFields {
public:
  explicit tKeepFields(Fields&... fields) : Refs(fields...), Saved(fields...) {}
  ~tKeepFields() { Refs = Saved; }
  tKeepFields(const tKeepFields&) = delete;
  tKeepFields& operator=(const tKeepFields&) = delete;

private:
  std::tuple<Fields&...> Refs;
  std::tuple<Fields...> Saved;
};

// Opens the properties form of obj's kind with the values in tab order and item `choice` of its
// choice box (-1 for none); OK hands the texts to apply. Raises when no form is installed.
void OpenPropertiesForm(const tRayObject& obj, std::initializer_list<Real> values, int choice,
                        tPropertiesForm::ApplyFn apply);

// The common tail of a solid's OK, called once every value is read and checked: the old outline
// is painted over, store() puts the new values in place, the form is hidden, the new outline is
// drawn and the object is marked out of date, so the anamorphosis built on it is computed again.
void StoreOutline(tRayObject& obj, const std::function<void()>& store);
