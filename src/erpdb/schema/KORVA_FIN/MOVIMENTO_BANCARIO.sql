-- Bank account movements; a bank settlement of receivable titles is one
-- movement with one KORVA_FIN.RECEBIMENTO_TITULO row per title.
CREATE TABLE KORVA_FIN.MOVIMENTO_BANCARIO (
  SEQUENCIAL_MOVIMENTO_BANCARIO  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_COBRANCA            NUMBER,
  CODIGO_OBJETO_CUSTO            NUMBER,
  SEQUENCIAL_CONTA_CORRENTE      NUMBER,
  DATA                           DATE,
  CODIGO_EMPENHO                 NUMBER,
  CODIGO_HISTORICO               NUMBER,
  CODIGO_ESPECIE_MOVIMENTO       VARCHAR2(3),
  DOCUMENTO                      VARCHAR2(40),
  COMPLEMENTO                    VARCHAR2(200),
  NOMINAL                        VARCHAR2(100),
  VALOR                          NUMBER(15,2),
  DATA_CONCILIACAO               DATE,
  ORIGEM                         VARCHAR2(3),
  USUARIO_ESTORNO                VARCHAR2(30),
  JUSTIFICATIVA_ESTORNO          VARCHAR2(500),
  DATA_ESTORNO                   DATE,
  CODIGO_EMPRESA                 NUMBER
);
