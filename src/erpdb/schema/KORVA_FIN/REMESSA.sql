-- Collection remittance files sent to the banks.
CREATE TABLE KORVA_FIN.REMESSA (
  SEQUENCIAL_REMESSA  NUMBER NOT NULL PRIMARY KEY,
  NUMERO_REMESSA      NUMBER,
  DATA                DATE
);
