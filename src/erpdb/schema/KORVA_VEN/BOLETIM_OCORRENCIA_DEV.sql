-- Occurrence reports of delivered orders (returns 'D', re-deliveries 'R').
CREATE TABLE KORVA_VEN.BOLETIM_OCORRENCIA_DEV (
  ID_BOLETIM_OCORRENCIA_DEV NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_PEDIDO         NUMBER,
  OPERACAO                  VARCHAR2(1),
  CODIGO_MOTIVO_DEVOLUCAO_VENDA NUMBER,
  OBSERVACAO                VARCHAR2(400),
  DATA                      DATE
);
