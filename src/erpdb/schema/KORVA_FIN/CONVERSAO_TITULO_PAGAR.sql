-- A conversion of payable titles: origin titles replaced by destination
-- titles of the same company (its items in ITEM_CONVERSAO_PAGAR).
CREATE TABLE KORVA_FIN.CONVERSAO_TITULO_PAGAR (
  SEQUENCIAL_CONVERSAO  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA        NUMBER,
  DATA                  DATE,
  USUARIO               VARCHAR2(30)
);
