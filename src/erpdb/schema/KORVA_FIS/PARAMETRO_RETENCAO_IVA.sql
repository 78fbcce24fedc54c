-- The VAT retention of a company: the rates retained of the VAT at 5 and 10
-- percent and the invoice layout its receipts print on.
CREATE TABLE KORVA_FIS.PARAMETRO_RETENCAO_IVA (
  CODIGO_EMPRESA          NUMBER NOT NULL PRIMARY KEY,
  ID_LAYOUT_NOTA_FISCAL   NUMBER,
  PERCENTUAL_RETENCAO_5   NUMBER(5,2),
  PERCENTUAL_RETENCAO_10  NUMBER(5,2)
);
