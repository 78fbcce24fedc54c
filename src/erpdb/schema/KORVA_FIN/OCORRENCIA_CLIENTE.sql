-- Customer occurrences: registry questions and their answers, releases.
CREATE TABLE KORVA_FIN.OCORRENCIA_CLIENTE (
  SEQUENCIAL_OCORRENCIA_CLIENTE  NUMBER NOT NULL PRIMARY KEY,
  CODIGO_CLIENTE                 NUMBER,
  DATA                           DATE,
  TIPO_CONSULTA                  VARCHAR2(1),
  TIPO_OCORRENCIA                NUMBER,
  HISTORICO                      VARCHAR2(4000),
  ARQUIVO                        CLOB,
  NOME_ARQUIVO                   VARCHAR2(100),
  DATA_CRIACAO                   DATE,
  USUARIO                        VARCHAR2(30)
);
