-- The movement of a bank settlement of receivable titles (one movement,
-- one KORVA_FIN.RECEBIMENTO_TITULO row per title): its species is the
-- three-letter code the settlement history shows beside "PRE", "FAT" and
-- "BAI", its document up to 40 characters.
ALTER TABLE KORVA_FIN.MOVIMENTO_BANCARIO MODIFY (CODIGO_ESPECIE_MOVIMENTO VARCHAR2(3), DOCUMENTO VARCHAR2(40));
ALTER TABLE KORVA_FIN.MOVIMENTO_BANCARIO ADD (
  SEQUENCIAL_COBRANCA            NUMBER,
  CODIGO_OBJETO_CUSTO            NUMBER,
  CODIGO_EMPENHO                 NUMBER,
  CODIGO_HISTORICO               NUMBER,
  COMPLEMENTO                    VARCHAR2(200),
  NOMINAL                        VARCHAR2(100),
  DATA_CONCILIACAO               DATE,
  ORIGEM                         VARCHAR2(3),
  USUARIO_ESTORNO                VARCHAR2(30),
  JUSTIFICATIVA_ESTORNO          VARCHAR2(500),
  DATA_ESTORNO                   DATE,
  CODIGO_EMPRESA                 NUMBER
);
