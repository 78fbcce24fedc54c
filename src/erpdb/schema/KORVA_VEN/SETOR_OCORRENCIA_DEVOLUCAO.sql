-- Sectors that answer for the occurrences of a return reason.
CREATE TABLE KORVA_VEN.SETOR_OCORRENCIA_DEVOLUCAO (
  ID_SETOR_OCORRENCIA_DEVOLUCAO  NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO                      VARCHAR2(100)
);
