#include "boundary/Biblioteca.h"

#include "db/Database.h"
#include "db/Query.h"
#include "foundation/Aberturas.h"
#include "foundation/U_DataModule_Library.h"
#include "foundation/U_Erro.h"
#include "foundation/U_KORVA.h"
#include "foundation/aberturas/Faturamento.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/FormatSettings.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/SiLang.h"

// The shared lookup dialogs come from the foundation; each is created at
// load as soon as its unit exists.
#if __has_include("foundation/C_PesquisaGlobal.h")
#include "foundation/C_PesquisaGlobal.h"
#define FAT_PESQUISA_GLOBAL 1
#endif
#if __has_include("foundation/C_PesquisaGlobal2.h")
#include "foundation/C_PesquisaGlobal2.h"
#define FAT_PESQUISA_GLOBAL2 1
#endif
#if __has_include("foundation/C_PesquisaGlobal5.h")
#include "foundation/C_PesquisaGlobal5.h"
#define FAT_PESQUISA_GLOBAL5 1
#endif
#if __has_include("foundation/C_PesquisaGlobal5Report.h")
#include "foundation/C_PesquisaGlobal5Report.h"
#define FAT_PESQUISA_GLOBAL5_REPORT 1
#endif

namespace Biblioteca {

vcl::TForm* F_Faturamento = nullptr;

namespace {

template <class T>
void Cria(T*& global) {
    vcl::CreateForm<T>(vcl::Application, global);
}

template <class T>
void Libera(T*& global) {
    T* f = global;
    global = nullptr;
    if (f) f->Free();
}

}  // namespace

vcl::TForm* CriaFaturamento(rtl::TComponent* AOwner) {
    vcl::TForm* f = Aberturas::Abre<Aberturas::TF_Faturamento>(AOwner);
    F_Faturamento = f;
    // Cleared whenever this workspace is freed, by whoever frees it, so the
    // screens that read it never reach a freed form.
    f->ClearOnFree(F_Faturamento);
    f->AfterConstruction();
    return f;
}

void Carrega() {
    // Created in this order, each owned by the application object.
#ifdef FAT_PESQUISA_GLOBAL
    Cria(F_PesquisaGlobal);
#endif
#ifdef FAT_PESQUISA_GLOBAL2
    Cria(F_PesquisaGlobal2);
#endif
#ifdef FAT_PESQUISA_GLOBAL5
    Cria(F_PesquisaGlobal5);
#endif
#ifdef FAT_PESQUISA_GLOBAL5_REPORT
    Cria(F_PesquisaGlobal5Report);
#endif
    Cria(F_Erro);
    DataModule_Library = new TDataModule_Library(vcl::Application);
    DataModule_Library->AfterConstruction();
    rtl::FormatSettings.ShortDateFormat = "dd/mm/yyyy";
}

void Descarrega() {
    // Whatever is still alive goes with the application object. The host's
    // user interface may be gone by now, so the forms close without it.
    vcl::Application->SetDriver(nullptr);
    vcl::Application->OnException = nullptr;
    vcl::Application->DestroyComponents();
    // The host goes on without this code: the private folders go now, and
    // the end signals stop reaching a handler that is about to be unmapped.
    rtl::ReleasePrivateTempDirs();
}

std::string RetornaParametrosSessaoBDE() {
    db::TQuery q(nullptr);
    q.SetDatabaseName("data_base");
    q.SQL().Add("select * from korva.korva_session where name like '*BDE*%' order by n_value");
    q.Open();
    rtl::TStringList linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas.Add(rtl::StringReplace(q.FieldByName("NAME").AsString(), "*BDE*", "", rtl::rfReplaceAll) + "=" +
                   q.FieldByName("C_VALUE").AsString());
    q.Close();
    q.SQL().Clear();
    q.SQL().Add("delete korva.korva_session where name like '*BDE*%'");
    q.ExecSQL();
    return linhas.Text();
}

void DBSync(const std::shared_ptr<db::Connection>& H, vcl::UiDriver* ui) {
    if (ui) vcl::Application->SetDriver(ui);
    vcl::Application->OnException = rtl::Bind(F_Erro, &TF_Erro::Translate);
    db::TDatabase& banco = *DataModule_Library->Database1;
    banco.CloseDataSets();
    banco.Close();
    banco.SetHandle(H);
    std::string parametros = RetornaParametrosSessaoBDE();
    banco.SetHandle(nullptr);
    banco.Params().SetText(parametros);
    banco.SetHandle(H);
    int idioma = rtl::StrToIntDef(rtl::Trim(banco.Params().Values("LANGUAGE")), 1);
    // Only Portuguese, Spanish and English exist; anything else is the default.
    if (idioma < 1 || idioma > 3) idioma = 1;
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(idioma);
}

bool RelogiosDivergentes(double servidor, double local) {
    return servidor - 0.125 > local || servidor + 0.125 < local;
}

void ExecutaFaturamento(bool modal) {
    vcl::TForm* f = CriaFaturamento(vcl::Application);
    double servidor = U_KORVA::RetornaDataServidor();
    double local = rtl::Now();
    if (!modal) {
        f->Show();
        return;
    }
    struct Libera {
        vcl::TForm* f;
        ~Libera() { f->Free(); }
    } libera{f};
    if (RelogiosDivergentes(servidor, local))
        vcl::MessageDlg("Data/hora do servidor é muito diferente do computador local.", vcl::mtWarning,
                        {vcl::mbOK}, 0);
    else
        f->ShowModal();
}

void LibExit() {
#ifdef FAT_PESQUISA_GLOBAL
    Libera(F_PesquisaGlobal);
#endif
#ifdef FAT_PESQUISA_GLOBAL2
    Libera(F_PesquisaGlobal2);
#endif
#ifdef FAT_PESQUISA_GLOBAL5
    Libera(F_PesquisaGlobal5);
#endif
    // The handler is the error form's: a workspace still open until the
    // unload must not reach a freed form.
    vcl::Application->OnException = nullptr;
    Libera(F_Erro);
    Libera(DataModule_Library);
}

}  // namespace Biblioteca
