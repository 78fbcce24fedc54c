-- The supplier's postal code, district and salesman, as the payment
-- protocol prints them, and the budget commitment its titles take.
ALTER TABLE KORVA_MAT.FORNECEDOR ADD (
  CEP             VARCHAR2(10),
  BAIRRO          VARCHAR2(60),
  NOME_VENDEDOR   VARCHAR2(60),
  CODIGO_EMPENHO  NUMBER
);
