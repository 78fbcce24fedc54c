#pragma once
// The module's data module: the connection "Data_Base" every query names,
// the translation dispatcher, the grid localizer and the shared image lists.
#include <initializer_list>
#include <string>
#include <utility>

#include "vcl/Forms.h"

namespace db {
class TDatabase;
}
namespace vcl {
class TcxLocalizer;
class TImageList;
class TsiLangDispatcher;
}  // namespace vcl

class TDataModule_Library : public vcl::TDataModule {
    VCL_CLASS(TDataModule_Library, vcl::TDataModule)
public:
    explicit TDataModule_Library(rtl::TComponent* AOwner);

    vcl::TsiLangDispatcher* siLangDispatcher_Main = nullptr;
    db::TDatabase* Database1 = nullptr;
    vcl::TImageList* imageListVeiculos = nullptr;
    vcl::TImageList* ImageListCheckListVeiculos = nullptr;
    vcl::TImageList* ImageListPneus = nullptr;
    vcl::TcxLocalizer* cxLocalizer = nullptr;

    void Database1AfterConnect(db::TDatabase& Sender);
    void DataModuleCreate(rtl::TObject* Sender);
    // Makes the company the session's current one.
    void SetEmpresa(double codigo_empresa);
};

extern TDataModule_Library* DataModule_Library;

namespace U_DataModule_Library {

// A setting of the installation: the environment variable when it is set,
// else the key of the section of the module's settings file
// "Faturamento.ini" beside the host executable; "" when neither has it.
std::string ConfiguracaoInstalacao(const char* Variavel, const char* Secao, const char* Chave);

// An outside service's address from that setting, trimmed and without a
// trailing '/'. Unset, it raises "Endereço do serviço <Servico> não
// configurado (<Variavel> ou <Chave> da seção <Secao> do Faturamento.ini)",
// so nothing is sent and the user reads what to set rather than the
// transport's own words about an empty address.
std::string EnderecoServicoInstalacao(const char* Servico, const char* Variavel, const char* Secao, const char* Chave);

// The application role every connection of the module's own enables. Both
// are settings of the installation: the environment (FAT_PAPEL_APLICACAO,
// FAT_SENHA_PAPEL_APLICACAO) wins over the module's settings file
// "Faturamento.ini" beside the host executable (section [Banco], keys
// "PapelAplicacao" and "SenhaPapelAplicacao"); the role defaults to
// "KORVA_USER", the password has no default. Never log the password.
struct PapelAplicacao {
    std::string Nome;
    std::string Senha;
};
PapelAplicacao LePapelAplicacao();

// The application code the Trafegus service assigned to this software, sent
// on every Trafegus request: FAT_CODIGO_APP_TRAFEGUS, else the key
// "CodigoAppTrafegus" of the section [Integracao] of "Faturamento.ini".
std::string CodigoAppTrafegus();

// Enables the role on the connection of the database named DatabaseName;
// raises when the password is not configured, when the role is not a plain
// Oracle name or when the password holds a double quote or a control
// character (it is sent as a quoted identifier).
void HabilitaPapelAplicacao(const std::string& DatabaseName);

// Connects `Auxiliar`, a second connection beside "Data_Base": the server,
// company, user and password lines of the main connection's parameters
// (held in memory only), then `Extras`; it opens its own connection, so its
// AfterConnect runs. A main database in memory has no second door: its own
// connection is attached instead.
void ConexaoAuxiliar(db::TDatabase& Auxiliar,
                     std::initializer_list<std::pair<std::string, std::string>> Extras = {});

}  // namespace U_DataModule_Library
