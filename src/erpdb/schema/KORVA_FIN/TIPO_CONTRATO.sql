-- Kinds of financial contracts; TIPO 'FO' supply, 'DP' expenses, 'CG'
-- working capital; CODIGO_FORNECEDOR_TIT the supplier of titles of
-- contracts that name none.
CREATE TABLE KORVA_FIN.TIPO_CONTRATO (
  ID_TIPO_CONTRATO        NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO               VARCHAR2(100),
  TIPO                    VARCHAR2(2),
  CODIGO_FORNECEDOR_TIT   NUMBER
);
