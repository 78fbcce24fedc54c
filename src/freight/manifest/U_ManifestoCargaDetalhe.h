#pragma once
// "Manifesto Carga Detalhe": number, issue date, observation and freight
// bill of one manifest, and its invoices, loaded from the invoice numbers
// the freight bill carries.
#include <string>
#include <vector>

#include "foundation/C_DetailGrid2.h"
#include "vcl/Keys.h"

namespace db {
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TDBEdit;
class TDBGrid;
class TPanel;
class TSpeedButton;
}  // namespace vcl

class TF_ManifestoCargaDetalhe : public TF_DetailGrid2 {
    VCL_CLASS(TF_ManifestoCargaDetalhe, TF_DetailGrid2)
public:
    explicit TF_ManifestoCargaDetalhe(rtl::TComponent* AOwner);

    db::TQuery* Q_Itens = nullptr;
    db::TUpdateSQL* upd_Itens = nullptr;
    db::TDataSource* DS_Itens = nullptr;
    db::TDataSource* DS_Manifesto = nullptr;
    // The freight bill's invoices; "/*FILTRO*/" becomes the bound number list.
    db::TQuery* Q_Notas = nullptr;

    vcl::TDBEdit* DBEdit_Numero = nullptr;
    vcl::TDBEdit* DBEdit_Data = nullptr;
    vcl::TDBEdit* DBEdit_Observacao = nullptr;
    vcl::TDBEdit* DBEdit_Frete = nullptr;
    vcl::TSpeedButton* B_PesquisaFrete = nullptr;  // F3
    vcl::TSpeedButton* B_CarregaNotas = nullptr;   // F8
    vcl::TDBGrid* DBGrid1 = nullptr;
    vcl::TSpeedButton* B_ExcluiItem = nullptr;

    // The invoice list of the freight bill last looked up.
    std::string notas;

    void FormShow(rtl::TObject* Sender);
    void FormKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBEdit_FreteExit(rtl::TObject* Sender);
    void DBEdit_ObservacaoKeyPress(rtl::TObject* Sender, char32_t& Key);
    void B_PesquisaFreteClick(rtl::TObject* Sender);
    void B_CarregaNotasClick(rtl::TObject* Sender);
    void B_ExcluiItemClick(rtl::TObject* Sender);

    // The invoice numbers of a NOTAS_MANIFESTO text: its whole numbers, in order.
    static std::vector<long long> NumerosDasNotas(const std::string& texto);

private:
    void ProcuraFrete();
    void AbreNotas();
    void AbreItens();
};

extern TF_ManifestoCargaDetalhe* F_ManifestoCargaDetalhe;
