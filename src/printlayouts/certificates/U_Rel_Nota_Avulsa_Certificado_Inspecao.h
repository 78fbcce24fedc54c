#pragma once
// "Parâmetros de Impressão do Certificado / Guia": the print dialog of the
// sanitary certificate and the transit guide of one invoice. It gathers the
// print parameters, loads the invoice's items grouped by product, sets the
// text printer's page for the layout the configuration names, and calls that
// layout's export with a reference to the dialog's global; the layout reads
// everything from the dialog and prints through RDprint1.
#include <string>

#include "foundation/C_Print_Form.h"

class TNumEdit;
namespace db {
class TQuery;
}
namespace rdprint {
class TRDprint;
}
namespace vcl {
class TDateTimePicker;
class TEdit;
class TLabel;
class TMemo;
class TRadioGroup;
}  // namespace vcl

class TF_Rel_Nota_Avulsa_Certificado_Inspecao : public TF_Print_Form {
    VCL_CLASS(TF_Rel_Nota_Avulsa_Certificado_Inspecao, TF_Print_Form)
public:
    explicit TF_Rel_Nota_Avulsa_Certificado_Inspecao(rtl::TComponent* AOwner);
    ~TF_Rel_Nota_Avulsa_Certificado_Inspecao() override;

    vcl::TLabel* Label1 = nullptr;  // "Tipo Documento"
    vcl::TRadioGroup* rgTipoDocumento = nullptr;  // 0 guide, 1 certificate
    vcl::TLabel* Label2 = nullptr;  // "Série"
    vcl::TEdit* edSerie = nullptr;
    vcl::TLabel* Label3 = nullptr;  // "Graus"
    vcl::TEdit* edGrau1 = nullptr;
    vcl::TEdit* edGrau2 = nullptr;
    vcl::TLabel* Label4 = nullptr;  // "Vias"
    TNumEdit* edVias = nullptr;
    vcl::TLabel* Label5 = nullptr;  // "Hora Lacre"
    vcl::TDateTimePicker* DedureDateTimeEdit3 = nullptr;  // seal time
    vcl::TLabel* Label6 = nullptr;  // "Número Lacre"
    vcl::TEdit* edNumeroLacre = nullptr;
    vcl::TLabel* Label7 = nullptr;  // "Estabelecimento de Origem"
    vcl::TEdit* edtEstabelecimentoOrigem = nullptr;
    vcl::TLabel* Label8 = nullptr;  // "Meio Transporte"
    vcl::TEdit* edMeioTransporte = nullptr;
    vcl::TLabel* Label9 = nullptr;  // "Placa"
    vcl::TEdit* edPlaca = nullptr;
    vcl::TLabel* Label10 = nullptr;  // "Observações"
    vcl::TMemo* Memo1 = nullptr;
    vcl::TLabel* LblSIF = nullptr;
    vcl::TEdit* EdtSif = nullptr;

    db::TQuery* Q_Relatorio = nullptr;        // the invoice's items, one row per product group
    db::TQuery* Q_RelatorioTelvan = nullptr;  // the same with the product/SIF code, for one guide
    db::TQuery* Q_Verifica_Imprime_Dados = nullptr;  // open from the show on
    db::TQuery* Q_Parametro_Impressao = nullptr;     // open during the show only
    rdprint::TRDprint* RDprint1 = nullptr;

    // Written by the layouts, read by VerificaDiversos and the totals blocks.
    double Total_Quantidade = 0;
    double Total_Peso = 0;
    std::string Consignatario_Ini;
    std::string Consignatario_Fim;
    std::string Destino_Ini;
    std::string Destino_Fim;
    bool ImprimeDiversos = false;
    bool ChecouDiversos = false;  // decided once in the dialog's life
    int layout_comestivel = 0;

    // The layouts a caller names for the dialog's life in place of the
    // configured guide and certificate (the host's print call); empty: the
    // configuration's.
    std::string LayoutGuia;
    std::string LayoutCertificado;

    // The invoice the dialog prints, fixed for its life: the opening manager
    // sets it between creating and showing the dialog. Reads its number and
    // company and that company's legal name and "town - state".
    void DefineNota(double SequencialNotaSaida);
    double SequencialNotaSaida() const { return sequencialNotaSaida_; }
    double NotaSaida() const { return notaSaida_; }
    double CodigoEmpresa() const { return codigoEmpresa_; }
    const std::string& NomeEmpresa() const { return nomeEmpresa_; }
    const std::string& CidadeEmpresa() const { return cidadeEmpresa_; }

    void FormShow(rtl::TObject* Sender);
    void B_VisualizaClick(rtl::TObject* Sender);  // both buttons: "&Visualiza" previews

    void VerificaDiversos();
    std::string RemoveChar(std::string Line) const;
    int VerificaProdutoComestivelNaoComestivel();

    // The totals blocks of the dialog (U_Rel_Nota_Avulsa_Certificado_Inspecao_Totais.cpp).
    void ImprimeTotaisCertificadoSanitario();
    void ImprimeTotaisCertificadoSanitarioPinthar();
    void ImprimeTotaisGuiaTransitoTelvan();
    void ImprimeTotaisGuiaTransitoPinthar();
    void ImprimeTotaisGuiaTransitoHalvic();

private:
    void ImprimeGuiaTransito();
    void ImprimeCertificadoSanitario();
    void ImprimeLayout(bool guia, const char* mensagem);
    // The layout's export name: the caller's, else the configuration's.
    std::string NomeDoLayout(bool guia) const;
    void AplicaGeometria(bool guia, const std::string& nome);

    double sequencialNotaSaida_ = 0;
    double notaSaida_ = 0;
    double codigoEmpresa_ = 0;
    std::string nomeEmpresa_;
    std::string cidadeEmpresa_;
};

extern TF_Rel_Nota_Avulsa_Certificado_Inspecao* F_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace U_Rel_Nota_Avulsa_Certificado_Inspecao {

// A certificate or guide layout as the dialog calls it: a reference to the
// dialog's global.
using TRotinaLayout = void (*)(TF_Rel_Nota_Avulsa_Certificado_Inspecao** f);

// The print state of a layout routine that the running-line totals blocks
// read and move (and the fixed-line block of one layout reads its shift).
struct TEstadoLayout {
    int Linha = 0;              // current line: where the block starts, moved on by it
    int Deslocamento = 0;       // column shift, added to every column
    int DeslocamentoValor = 0;  // value column shift: weight, quantity and degrees too
    int Comestivel = 0;         // edible flag
    std::string ConsignatarioIni;  // the first row's consignee of the layout
    double PesoPagina = 0;         // page sums of the layout
    double QuantidadePagina = 0;
    std::string Remetente;         // the sender and shipper the layout settled
    std::string Embarcador;
    std::string Notas;             // when not empty, printed in place of NOTAS
};

// "calculo_faturamento" is exactly "METODO_C" (read at each call).
bool MetodoC();

// The seal time ("Hora Lacre") is not 00:00.
bool TemHoraLacre(const TF_Rel_Nota_Avulsa_Certificado_Inspecao& f);

// The totals blocks that are procedures of their layouts.
void ImprimeTotaisGuiaTransitoAvulsoTelvanMorvith(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, TEstadoLayout& e);
void ImprimeTotaisCertificadoAvulsoXendra(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, TEstadoLayout& e);
void ImprimeTotaisGuiaTransitoAvulsoXendra(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, TEstadoLayout& e);
void ImprimeTotaisCertificadoAvulsoCalvera(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, TEstadoLayout& e);
void ImprimeTotaisGuiaTransitoAvulsoCalvera(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, TEstadoLayout& e);
void ImprimeTotaisCertificadoAvulsoTrusmel(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, TEstadoLayout& e);
void ImprimeTotaisGuiaTransitoAvulsoTrusmelNaoComestivel(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, TEstadoLayout& e);
void ImprimeTotaisGuiaTransitoAvulsoTrusmelComestivel(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, TEstadoLayout& e);
void ImprimeTotaisCertificadoAvulsoPelvano(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, TEstadoLayout& e);
void ImprimeTotaisGuiaTransitoAvulsoPelvanoNaoComestivel(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, TEstadoLayout& e);
void ImprimeTotaisGuiaTransitoAvulsoPelvanoComestivel(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, TEstadoLayout& e);

// The edibility query of the invoice (1 edible, 0 not), with the program tag
// of its caller; "Não há produtos para imprimir!" and a silent abort when the
// invoice has no product.
int ConsultaComestivel(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, const char* marca);

// The fixed texts the layouts and the blocks print for weights and
// quantities: ",0.000" right-aligned to 15 and ",0.00" to 10.
std::string FormataPeso(double v);
std::string FormataQuantidade(double v);

// Shows the dialog for one invoice: created with the application as owner
// into the global, the invoice set, shown modally and released.
void Imprime(double SequencialNotaSaida);

// The dialog of one invoice with the kind chosen (0 guide, 1 certificate)
// and `Layout` in place of that kind's configured layout: shown modally
// with windows (the clerk fills it in and prints), previewed at once as it
// stands without.
void ImprimeComLayout(double SequencialNotaSaida, int Tipo, const std::string& Layout, bool Janelas);

}  // namespace U_Rel_Nota_Avulsa_Certificado_Inspecao
