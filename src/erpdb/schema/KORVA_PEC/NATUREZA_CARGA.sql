-- The nature of a freight bill's cargo; it may fix the commitments and cost
-- objects of the titles the bill produces, and whether a payable title (or
-- an inbound invoice) is made for it. SITUACAO "I" is inactive.
CREATE TABLE KORVA_PEC.NATUREZA_CARGA (
  ID_NATUREZA_CARGA        NUMBER NOT NULL PRIMARY KEY,
  DESCRICAO                VARCHAR2(100),
  SITUACAO                 VARCHAR2(1) DEFAULT 'A',
  INCLUI_TITULO_PAGAR      NUMBER(1) DEFAULT 0,
  CODIGO_EMPENHO_PAGAR     NUMBER,
  CODIGO_EMPENHO_RECEBER   NUMBER,
  OBJETO_CUSTO_PAGAR       NUMBER,
  OBJETO_CUSTO_RECEBER     NUMBER
);
