-- The correspondent bank's number for the title and the day it was written
-- off as a loss.
ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD (
  NOSSO_NUMERO_BCOCORRESPONDENTE  VARCHAR2(30),
  DATA_BAIXA_PERDA                DATE
);
