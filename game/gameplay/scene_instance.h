#pragma once
// The single instance of a scene component (Fight::Instance(), EditMgr::Instance()...): the
// component becomes it when it wakes and stops being it when it is destroyed, so the pointer
// never outlives the scene, and a second engine run starts with none.
namespace tangent {

template <class T>
class SceneInstance {
 public:
  static T* Instance() { return instance_; }

 protected:
  void BecomeInstance() { instance_ = static_cast<T*>(this); }
  void LeaveInstance() {
    if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
  }
  ~SceneInstance() { LeaveInstance(); }

 private:
  static inline T* instance_ = nullptr;
};

}  // namespace tangent
