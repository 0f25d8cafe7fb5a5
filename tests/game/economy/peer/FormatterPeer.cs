// The .NET runtime's own binary formatter, as the other side of our save files: it writes
// records from values given on the command line and prints the values of a file it reads.
//   gun FILE FLAGS NUMBERS | money FILE VALUE | property FILE FLAGS | read FILE
// Lists are comma-separated ("-" for an empty list); flags are 0 or 1.
using System;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable] public class GunSave { public bool[] boughtGuns = new bool[15]; public int[] ammo = new int[15]; }
[Serializable] public class Money { public int TotalMoney; }
[Serializable] public class Property { public bool[] RealEstate = new bool[10]; }

// Our files name our own library; any name maps to the classes here.
sealed class AnyLibrary : SerializationBinder {
  public override Type BindToType(string assemblyName, string typeName) {
    return Assembly.GetExecutingAssembly().GetType(typeName, true);
  }
}

static class FormatterPeer {
  static string[] Items(string list) { return list == "-" ? new string[0] : list.Split(','); }
  static bool[] Flags(string list) { return Items(list).Select(s => s == "1").ToArray(); }
  static int[] Numbers(string list) { return Items(list).Select(int.Parse).ToArray(); }
  static string List<T>(T[] a, Func<T, string> f) { return a.Length == 0 ? "-" : string.Join(",", a.Select(f)); }
  static string Flags(bool[] a) { return List(a, b => b ? "1" : "0"); }

  static int Main(string[] args) {
    var f = new BinaryFormatter();
    f.Binder = new AnyLibrary();
    object o = null;
    switch (args[0]) {
      case "gun": o = new GunSave { boughtGuns = Flags(args[2]), ammo = Numbers(args[3]) }; break;
      case "money": o = new Money { TotalMoney = int.Parse(args[2]) }; break;
      case "property": o = new Property { RealEstate = Flags(args[2]) }; break;
      case "read":
        using (var s = File.OpenRead(args[1])) o = f.Deserialize(s);
        var g = o as GunSave;
        var m = o as Money;
        var p = o as Property;
        if (g != null) Console.WriteLine("GunSave " + Flags(g.boughtGuns) + " " + List(g.ammo, n => n.ToString()));
        if (m != null) Console.WriteLine("Money " + m.TotalMoney);
        if (p != null) Console.WriteLine("Property " + Flags(p.RealEstate));
        return 0;
    }
    using (var s = File.Create(args[1])) f.Serialize(s, o);
    return 0;
  }
}
