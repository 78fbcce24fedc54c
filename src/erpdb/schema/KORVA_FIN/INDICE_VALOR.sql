-- Daily values of an index (the exchange rate of a currency index).
CREATE TABLE KORVA_FIN.INDICE_VALOR (
  CODIGO_INDICE  NUMBER NOT NULL,
  DATA           DATE NOT NULL,
  VALOR          NUMBER(18,8)
);
