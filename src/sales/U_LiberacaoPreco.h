#pragma once
// The price release holder: a browse screen that is never shown. It owns the
// release query with its update statements, the company list, the company's
// sales parameters and the user's out-of-band permission, creates the
// release dialog and checks every release before it is posted. The order
// detail creates one with itself and frees it with itself.
#include <optional>
#include <string>

#include "rtl/Variant.h"
#include "vcl/UiTypes.h"
#include "sales/C_LiberacaoPreco.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBLookupComboBox;
class TWinControl;
}  // namespace vcl

class TF_LiberacaoPrecoDetalhe;

namespace U_LiberacaoPreco {

// The table price a release is compared with: the table's price of the
// product after its own discount or its quantity band (`Unidade`, 0 when the
// table does not vary by quantity) and the condition's addition and limit.
struct TPrecoTabela {
    double Preco = 0;
    double PrecoCusto = 0;
    rtl::Variant VendaLiberada;
};
std::optional<TPrecoTabela> PrecoTabela(const rtl::Variant& SequencialTabela, const rtl::Variant& SequencialProduto,
                                        const rtl::Variant& SequencialCondicao, double Unidade);

// The FROM and WHERE of the payment conditions (P) the customer's credit
// situation (S) allows and the price table offers (any condition for a
// table of type "UN"); Cliente and Tabela are SQL expressions.
std::string CondicoesPermitidas(const std::string& Cliente, const std::string& Tabela);
// Whether the condition is one of them.
bool CondicaoPermitida(const rtl::Variant& CodigoCliente, const rtl::Variant& SequencialTabela,
                       const rtl::Variant& SequencialCondicao);

// The connected user's bands against a release's discount.
enum class TResultadoFaixa { Dentro, SemFaixa, Fora };
struct TAvaliacaoFaixa {
    TResultadoFaixa Resultado = TResultadoFaixa::SemFaixa;
    bool UltimaDeValor = false;  // the last band visited is a value band
    double Percentual = 0;       // the discount, in per cent of the table price
};
// Only meaningful when PrecoAnterior > PrecoLiberado.
TAvaliacaoFaixa AvaliaFaixas(double PrecoAnterior, double PrecoLiberado);
// The refusal of a discount beyond the last band.
std::string MensagemForaDaFaixa(const TAvaliacaoFaixa& Avaliacao, double PrecoLiberado);

}  // namespace U_LiberacaoPreco

class TF_LiberacaoPreco : public TCF_LiberacaoPreco {
    VCL_CLASS(TF_LiberacaoPreco, TCF_LiberacaoPreco)
public:
    explicit TF_LiberacaoPreco(rtl::TComponent* AOwner);

    vcl::TDBLookupComboBox* DBLookupComboBox1 = nullptr;  // the release company
    db::TQuery* Q_Empresa = nullptr;
    db::TDataSource* DS_Empresa = nullptr;
    db::TQuery* Q_Parametros = nullptr;
    db::TQuery* Q_PermissaoUsuario = nullptr;
    TF_LiberacaoPrecoDetalhe* F_LiberacaoPrecoDetalhe = nullptr;

    void FormCreate(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void B_LocalizaClick(rtl::TObject* Sender);
    // "&Novo", "&Altera", "&Exclui" and the grid's double click.
    void B_NovoClick(rtl::TObject* Sender);
    void MainTableAfterInsert(db::TDataSet& DataSet);
    void MainTableAfterOpen(db::TDataSet& DataSet);
    void MainTableBeforePost(db::TDataSet& DataSet);
    void Q_EmpresaAfterScroll(db::TDataSet& DataSet);

    // The company list's current company.
    rtl::Variant EmpresaAtual() const;
    // tabela_preco_descentralizada of the release company is 1.
    bool TabelaPrecoDescentralizada() const;
    // The user may release outside his bands (reread at each call).
    bool PermiteForaDaFaixa();

private:
    void AbreParametros();
    // The band check of a release sold below its table price; false when
    // the discount lies in a band, which ends the checks.
    bool ValidaFaixas(db::TDataSet& Liberacao);
    void ValidaEntidadeAtiva(const rtl::Variant& CodigoEntidade, const char* Mensagem);
    void ValidaTabela(db::TDataSet& Liberacao);
    void AtualizaPrecoTabela(db::TDataSet& Liberacao);
    void ValidaCondicao(db::TDataSet& Liberacao);
    // The refusal: the message, the focus on the dialog's edit, a silent abort.
    [[noreturn]] void Recusa(const std::string& Mensagem, vcl::TMsgDlgType Tipo, vcl::TWinControl* Foco = nullptr);
};

extern TF_LiberacaoPreco* F_LiberacaoPreco;
