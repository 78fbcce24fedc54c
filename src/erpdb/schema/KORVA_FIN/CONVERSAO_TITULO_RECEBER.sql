-- Conversions of one customer's receivable titles into new titles.
CREATE TABLE KORVA_FIN.CONVERSAO_TITULO_RECEBER (
  SEQUENCIAL_CONVERSAO  NUMBER NOT NULL PRIMARY KEY,
  DATA                  DATE,
  CODIGO_CLIENTE        NUMBER
);
