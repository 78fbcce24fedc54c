#include "foundation/U_DataModule_Library.h"

#include <cctype>
#include <cstdlib>

#include "db/Database.h"
#include "db/Query.h"
#include "foundation/cxLocalizer.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/SiLang.h"

using foundation_detail::Consulta;
using vcl::Make;

TDataModule_Library* DataModule_Library = nullptr;

namespace U_DataModule_Library {

namespace {

std::string Configuracao(const char* variavel, const char* chave, const char* secao = "Banco") {
    return ConfiguracaoInstalacao(variavel, secao, chave);
}

// SET ROLE takes no bind variables, so both settings go into its text: the
// role as a plain Oracle name, the password as a quoted identifier, which
// holds any character but the double quote (control characters have no
// place in it either). Either way a setting cannot change what the
// statement does.
bool NomeOracle(const std::string& s) {
    if (s.empty() || s.size() > 128 || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '$' && c != '#') return false;
    return true;
}

bool SenhaCitavel(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c == '"' || std::iscntrl(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

std::string ConfiguracaoInstalacao(const char* Variavel, const char* Secao, const char* Chave) {
    if (const char* v = std::getenv(Variavel); v && *v) return v;
    const std::string arquivo = rtl::ApplicationDir() + "Faturamento.ini";
    if (!rtl::FileExists(arquivo)) return {};
    return rtl::TIniFile(arquivo).ReadString(Secao, Chave, "");
}

std::string EnderecoServicoInstalacao(const char* Servico, const char* Variavel, const char* Secao, const char* Chave) {
    std::string e = rtl::Trim(ConfiguracaoInstalacao(Variavel, Secao, Chave));
    while (!e.empty() && e.back() == '/') e.pop_back();
    if (e.empty())
        throw rtl::Exception(std::string("Endereço do serviço ") + Servico + " não configurado (" + Variavel + " ou " +
                             Chave + " da seção " + Secao + " do Faturamento.ini)");
    return e;
}

PapelAplicacao LePapelAplicacao() {
    PapelAplicacao p;
    p.Nome = rtl::Trim(Configuracao("FAT_PAPEL_APLICACAO", "PapelAplicacao"));
    if (p.Nome.empty()) p.Nome = "KORVA_USER";
    p.Senha = Configuracao("FAT_SENHA_PAPEL_APLICACAO", "SenhaPapelAplicacao");
    return p;
}

std::string CodigoAppTrafegus() {
    return rtl::Trim(Configuracao("FAT_CODIGO_APP_TRAFEGUS", "CodigoAppTrafegus", "Integracao"));
}

void HabilitaPapelAplicacao(const std::string& DatabaseName) {
    PapelAplicacao p = LePapelAplicacao();
    if (p.Senha.empty()) throw rtl::Exception("Senha do papel da aplicação " + p.Nome + " não configurada.");
    if (!NomeOracle(p.Nome) || !SenhaCitavel(p.Senha))
        throw rtl::Exception("Papel da aplicação ou sua senha com caracteres não permitidos.");
    Consulta q(DatabaseName);
    q.ParamCheck = false;
    q.Linha("SET ROLE " + p.Nome + " IDENTIFIED BY \"" + p.Senha + "\"");
    q.ExecSQL();
}

void ConexaoAuxiliar(db::TDatabase& Auxiliar, std::initializer_list<std::pair<std::string, std::string>> Extras) {
    db::TDatabase* principal = db::TDatabase::Find("Data_Base");
    if (!principal) throw rtl::Exception("Banco de dados \"Data_Base\" não encontrado");
    Auxiliar.Close();
    const std::string arquivo = principal->Params().Values("SERVER NAME");
    if (arquivo.empty() || arquivo == ":memory:") {
        principal->Conn();
        Auxiliar.SetHandle(principal->Handle());
        return;
    }
    Auxiliar.Params().Clear();
    for (const char* nome : {"SERVER NAME", "DEFAULT COMPANY", "USER NAME", "PASSWORD"})
        if (principal->Params().IndexOfName(nome) >= 0) Auxiliar.Params().SetValues(nome, principal->Params().Values(nome));
    for (const auto& [nome, valor] : Extras) Auxiliar.Params().SetValues(nome, valor);
    // Opened by the principal connection's own code: under a host that
    // carries the database engine, that is where its stored routines are.
    Auxiliar.OpenBeside(*principal);
}

}  // namespace U_DataModule_Library

TDataModule_Library::TDataModule_Library(rtl::TComponent* AOwner) : vcl::TDataModule(AOwner) {
    siLangDispatcher_Main = Make<vcl::TsiLangDispatcher>(this, "siLangDispatcher_Main")
                                .Set(&vcl::TsiLangDispatcher::NumOfLanguages, 3);
    siLangDispatcher_Main->SetActiveLanguage(1);
    Database1 = Make<db::TDatabase>(this, "Database1");
    Database1->SetDatabaseName("Data_Base");
    Database1->DriverName = "ORACLE";
    Database1->SessionName = "Default";
    Database1->LoginPrompt = false;
    // Driver settings of design time; DBSync replaces the whole list.
    for (const char* p : {"NET PROTOCOL=TNS", "OPEN MODE=READ/WRITE", "SCHEMA CACHE SIZE=8", "LANGDRIVER=BLLT1PT0",
                          "SQLQRYMODE=SERVER", "SQLPASSTHRU MODE=SHARED AUTOCOMMIT", "SCHEMA CACHE TIME=-1",
                          "MAX ROWS=-1", "BATCH COUNT=200", "ENABLE SCHEMA CACHE=FALSE", "SCHEMA CACHE DIR=",
                          "ENABLE BCD=FALSE", "ENABLE INTEGERS=FALSE", "LIST SYNONYMS=NONE", "ROWSET SIZE=20",
                          "BLOBS TO CACHE=6144", "BLOB SIZE=8192", "DEFAULT COMPANY=1"})
        Database1->Params().Add(p);
    imageListVeiculos = Make<vcl::TImageList>(this, "imageListVeiculos")
                            .Set(&vcl::TImageList::Width, 256)
                            .Set(&vcl::TImageList::Height, 150);
    ImageListCheckListVeiculos = Make<vcl::TImageList>(this, "ImageListCheckListVeiculos")
                                     .Set(&vcl::TImageList::Width, 256)
                                     .Set(&vcl::TImageList::Height, 150);
    ImageListPneus = Make<vcl::TImageList>(this, "ImageListPneus")
                         .Set(&vcl::TImageList::Width, 48)
                         .Set(&vcl::TImageList::Height, 70);
    cxLocalizer = Make<vcl::TcxLocalizer>(this, "cxLocalizer");

    Database1->AfterConnect = rtl::Bind(this, &TDataModule_Library::Database1AfterConnect);
    OnCreate = rtl::Bind(this, &TDataModule_Library::DataModuleCreate);
}

void TDataModule_Library::DataModuleCreate(rtl::TObject*) {
    std::string arquivo = rtl::ApplicationDir() + "traducaodevexpress.ini";
    if (!rtl::FileExists(arquivo)) return;  // the grids keep their built-in texts
    cxLocalizer->LoadFromFile(arquivo);
    cxLocalizer->SetLanguageIndex(1);
    cxLocalizer->SetActive(true);
}

void TDataModule_Library::Database1AfterConnect(db::TDatabase& Sender) {
    U_DataModule_Library::HabilitaPapelAplicacao(Sender.DatabaseName());
    Consulta q(Sender.DatabaseName());
    q.Linha("BEGIN KORVA.SET_NLS_PARAMETERS; END;");
    q.ExecSQL();
    double empresa = rtl::StrToFloatDef(rtl::Trim(Sender.Params().Values("DEFAULT COMPANY")), 1);
    q.SQL().Clear();
    q.Linha("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;");
    q.ParamByName("empresa").SetAsFloat(empresa);
    q.ExecSQL();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    Consulta q;
    q.Linha("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;");
    q.ParamByName("empresa").SetAsFloat(codigo_empresa);
    q.ExecSQL();
}
