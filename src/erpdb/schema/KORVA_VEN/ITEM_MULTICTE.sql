-- The orders (and so the invoices) of a loading list sent to the outside
-- cargo system: the protocols it gave, the uploaded NF-e's token and the
-- CT-e it issued. Rows under the protocol of a cancelled load are history.
CREATE TABLE KORVA_VEN.ITEM_MULTICTE (
  ID_ITEM_MULTICTE            NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_ROMANEIO         NUMBER NOT NULL,
  SEQUENCIAL_PEDIDO           NUMBER,
  INTEGRADO                   NUMBER(1),
  PROTOCOLO_INTEGRACAO        NUMBER,
  PROTOCOLO_INTEGRACAO_CARGA  NUMBER,
  TOKEN_NF                    VARCHAR2(200),
  CTE_NUMERO                  NUMBER,
  CTE_SERIE                   NUMBER,
  CTE_DATA_EMISSAO            DATE,
  CTE_SITUACAO                VARCHAR2(1),
  CTE_XML                     CLOB,
  CTE_PDF                     BLOB,
  CTE_LOG_ERROS               VARCHAR2(4000),
  CTE_FINALIZADO              NUMBER(1) DEFAULT 0
);
CREATE INDEX KORVA_VEN.IX_ITEM_MULTICTE_ROMANEIO ON KORVA_VEN.ITEM_MULTICTE (SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO);
