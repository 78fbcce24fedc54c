#pragma once
// What the freight browses share: the company box over the companies the
// user may use, grid columns from a table, and rows coloured by situation.
#include <initializer_list>
#include <string>

#include "vcl/DBGrids.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBLookupComboBox;
class TWinControl;
}  // namespace vcl

namespace freight_detail {

// "(code) name" of every company KORVA.PERMISSAO_EMPRESA allows, by that text.
db::TQuery* ConsultaEmpresas(rtl::TComponent* dono);
// The company box (key CODIGO_EMPRESA, list RAZAO_SOCIAL) at the panel's left.
vcl::TDBLookupComboBox* CaixaEmpresa(rtl::TComponent* dono, vcl::TWinControl* painel, db::TDataSource* empresas);

struct TColuna {
    const char* Campo;
    const char* Titulo;
    int Largura;
};
void Colunas(vcl::TDBGrid& grade, std::initializer_list<TColuna> colunas);

// White on a selected row; else blue for the starting situation, black
// for printed ("I") and red for the rest.
void DesenhaPorSituacao(vcl::TDBGrid& grade, const std::string& situacao, const char* inicial, const vcl::TRect& Rect,
                        int DataCol, vcl::TColumn* Column, vcl::TGridDrawState State);

}  // namespace freight_detail
