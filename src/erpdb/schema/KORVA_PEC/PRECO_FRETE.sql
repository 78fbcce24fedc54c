-- Freight price per destination town, found by the customer's postal code
-- (digits only) within CEP_INICIAL and CEP_FINAL.
CREATE TABLE KORVA_PEC.PRECO_FRETE (
  ID_PRECO_FRETE  NUMBER NOT NULL PRIMARY KEY,
  CEP_INICIAL     VARCHAR2(8),
  CEP_FINAL       VARCHAR2(8),
  CIDADE          VARCHAR2(100),
  UF              VARCHAR2(2),
  VALOR_FRETE     NUMBER(15,4)
);
