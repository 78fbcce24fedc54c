#pragma once
// "Detalhes Documentos Relacionados": one document an inbound note refers
// to (an inbound or outbound note, a loading list, a cattle reception's
// producer note, a producer note typed by hand, a CT-e), edited on the
// detail's related-documents row. The lookups offer only documents that fit
// the note; the exits fill the row's descriptive columns. The detail's
// save checks read the active tab, the typed numbers and the two chosen
// notes.
#include <string>
#include <utility>
#include <vector>

#include "foundation/C_DetailGrid5.h"
#include "rtl/Variant.h"
#include "vcl/Keys.h"

namespace vcl {
class TDBEdit;
class TDBText;
class TDBDateEdit;
class TDBLookupComboBox;
class TDBComboBox;
class TEdit;
class TLabel;
class TPageControl;
class TTabSheet;
}  // namespace vcl
namespace db {
class TDataSet;
class TQuery;
class TDataSource;
}  // namespace db
class TF_Nota_Entrada_Detalhe_Novo;

class TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo : public TF_DetailGrid5 {
    VCL_CLASS(TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo, TF_DetailGrid5)
public:
    TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo(rtl::TComponent* AOwner, TF_Nota_Entrada_Detalhe_Novo* nota);

    rtl::Variant nota_entrada_relacionada;
    rtl::Variant nota_saida_relacionada;

    vcl::TPageControl* pc_Notas = nullptr;
    vcl::TTabSheet *ts_nota_entrada = nullptr, *ts_nota_saida = nullptr, *TabNFP = nullptr, *TabNP = nullptr,
                   *TabCTe = nullptr;
    // "Nota Entrada"
    vcl::TDBEdit *edt_fornecedor_cliente_ne = nullptr, *edt_numero_nota_ne = nullptr, *DBEditValorRateio = nullptr;
    vcl::TSpeedButton *b_fornecedor_cliente_ne = nullptr, *b_numero_nota_ne = nullptr;
    vcl::TLabel* lblValorRateio = nullptr;
    // "Nota Saída"
    vcl::TDBEdit *edt_romaneio_ns = nullptr, *edt_numero_nota_ns = nullptr, *edt_serie_ns = nullptr,
                 *edt_especie_ns = nullptr;
    vcl::TSpeedButton *b_romaneio_ns = nullptr, *b_numero_nota_ns = nullptr;
    vcl::TDBText* txt_cliente_ns = nullptr;
    // "Recebimento de Gado"
    vcl::TDBEdit *edtforn = nullptr, *EDTnfp = nullptr, *edtSerie = nullptr, *Editvalor = nullptr,
                 *edtRecebimento = nullptr;
    vcl::TSpeedButton *B_FORN = nullptr, *BT_NFP = nullptr, *b_recebimento = nullptr;
    // "Nota Fiscal Produtor"
    db::TQuery* Q_ModeloDocumento = nullptr;
    vcl::TDBLookupComboBox* DBLookupComboBox1 = nullptr;
    vcl::TDBComboBox* cmbEspecieNP = nullptr;
    vcl::TDBEdit *DBEdit10ChaveAcesso = nullptr, *DBEditNumeroNP = nullptr, *DBEditSerieNP = nullptr,
                 *DBEdit2 = nullptr, *DBEdit3 = nullptr;
    vcl::TDBDateEdit* DBDateEmissaoNP = nullptr;
    vcl::TSpeedButton *SpeedButton3 = nullptr, *SpeedButton12 = nullptr;
    // "CT-e"
    vcl::TDBEdit* edtNumeroCTe = nullptr;
    vcl::TSpeedButton* spbBuscaCTe = nullptr;

    // Values a lookup's statement binds by name.
    using Valores = std::vector<std::pair<std::string, rtl::Variant>>;
    // The shared lookup over `sql` with `valores` bound; its answer into the
    // edit's field, then the edit's exit with `sender`; nothing chosen
    // clears the edit.
    void b_pesquisaClick(vcl::TDBEdit* edt_resultado, const std::string& sql, rtl::TObject* sender, int return_field,
                         const Valores& valores = {});
    void limparCampos();
    // The loading-list save has related the list's notes: the dialog
    // closes once the save is through.
    void FechaAposGravar() { fecharAposGravar_ = true; }

    void FormShow(rtl::TObject* Sender);
    void B_NovoClick(rtl::TObject* Sender);
    void B_GravaClick(rtl::TObject* Sender);
    void pc_NotasChange(rtl::TObject* Sender);
    void edt_fornecedor_cliente_neEnter(rtl::TObject* Sender);
    void edt_fornecedor_cliente_neExit(rtl::TObject* Sender);
    void b_fornecedor_cliente_neClick(rtl::TObject* Sender);
    void edt_numero_nota_neEnter(rtl::TObject* Sender);
    void edt_numero_nota_neExit(rtl::TObject* Sender);
    void b_numero_nota_neClick(rtl::TObject* Sender);
    void b_romaneio_nsClick(rtl::TObject* Sender);
    void edt_romaneio_nsEnter(rtl::TObject* Sender);
    void edt_romaneio_nsExit(rtl::TObject* Sender);
    void b_numero_nota_nsClick(rtl::TObject* Sender);
    void edt_numero_nota_nsEnter(rtl::TObject* Sender);
    void edt_numero_nota_nsExit(rtl::TObject* Sender);
    void B_FORNClick(rtl::TObject* Sender);
    void edtfornExit(rtl::TObject* Sender);
    void BT_NFPClick(rtl::TObject* Sender);
    void EDTnfpExit(rtl::TObject* Sender);
    void b_recebimentoClick(rtl::TObject* Sender);
    void edtRecebimentoExit(rtl::TObject* Sender);
    void DBLookupComboBox1CloseUp(rtl::TObject* Sender);
    void SpeedButton3Click(rtl::TObject* Sender);
    void DBEdit2Enter(rtl::TObject* Sender);
    void DBEdit2Exit(rtl::TObject* Sender);
    void SpeedButton12Click(rtl::TObject* Sender);
    void DBEdit3Exit(rtl::TObject* Sender);
    void spbBuscaCTeClick(rtl::TObject* Sender);
    void edtNumeroCTeEnter(rtl::TObject* Sender);
    void edtNumeroCTeExit(rtl::TObject* Sender);
    // The typed CT-e is one the lookup offers: the partner's, authorised and
    // not related to another inbound note.
    bool CTeDisponivel() const;
    void TeclaPesquisa(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);

private:
    TF_Nota_Entrada_Detalhe_Novo* nota_;
    rtl::Variant result;
    std::string sql_busca;
    std::string seq_anterior, seq_atual, cgc_anterior, cgc_atual, rom_anterior, rom_atual;
    double vPecuaristaOld = 0;
    bool fecharAposGravar_ = false;
    db::TDataSet& Linha() const;
    std::string Tipo() const;
    // The note's supplier code and the partner entity of the CT-e tab.
    double FornecedorDaNota() const;
    double EntidadeParceira() const;
    // The loading-list conditions: carried by the supplier's carrier, or
    // with an outbound note to the supplier's customer.
    std::string CondicaoRomaneio(const char* romaneio) const;
    // Removes the placeholder row a loading-list save left.
    void RemoveMarcadorRomaneio();
    void HabilitaEdit(vcl::TControl* c, bool habilita);
    // The shared lookup dialog over `sql`, remembered in sql_busca; the
    // values leave the shared dialog with the lookup.
    rtl::Variant Pesquisa(const std::string& sql, int return_field, const Valores& valores);
};

extern TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo* F_Nota_entrada_Detalhe_Documento_Referenciados_Novo;
