-- Collection return files received from the banks.
CREATE TABLE KORVA_FIN.RETORNO (
  SEQUENCIAL_RETORNO  NUMBER NOT NULL PRIMARY KEY,
  DATA                DATE
);
