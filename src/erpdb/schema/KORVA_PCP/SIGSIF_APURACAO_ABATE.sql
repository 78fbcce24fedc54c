-- The SIGSIF slaughter appraisal of a day; closed when FECHAMENTO_DATA is
-- set and SITUACAO is not "A".
CREATE TABLE KORVA_PCP.SIGSIF_APURACAO_ABATE (
  ID_SIGSIF_APURACAO_ABATE  NUMBER NOT NULL PRIMARY KEY,
  DATA_ABATE                DATE,
  FECHAMENTO_DATA           DATE,
  SITUACAO                  VARCHAR2(1)
);
