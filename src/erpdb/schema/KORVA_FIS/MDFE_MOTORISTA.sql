-- The drivers of a manifest's vehicle.
CREATE TABLE KORVA_FIS.MDFE_MOTORISTA (
  ID_MDFE_MOTORISTA  NUMBER NOT NULL PRIMARY KEY,
  ID_MDFE            NUMBER NOT NULL,
  NOME               VARCHAR2(60),
  CPF                VARCHAR2(14)
);
