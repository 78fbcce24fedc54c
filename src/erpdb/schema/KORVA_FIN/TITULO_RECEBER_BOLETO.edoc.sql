-- The slip's digitable line and when it was made.
ALTER TABLE KORVA_FIN.TITULO_RECEBER_BOLETO ADD (
  LINHA_DIGITAVEL  VARCHAR2(60),
  DATA_GERACAO     DATE
);
