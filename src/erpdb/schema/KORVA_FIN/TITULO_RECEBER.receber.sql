-- The receivable title as its browse and edit screen keep it: collection,
-- carrier, loading list and contract keys, commission, expenses, exchange
-- gain or loss and closing, the settlement's justification, the reopening,
-- the approval and who created the title and when (the database fills the
-- creation pair).
ALTER TABLE KORVA_FIN.TITULO_RECEBER ADD (
  SEQUENCIAL_COBRANCA        NUMBER,
  NUMERO_COBRANCA            NUMBER,
  SEQUENCIAL_TRANSPORTADORA  NUMBER,
  SEQUENCIAL_ROMANEIO        NUMBER,
  ID_CONTRATO                NUMBER,
  SEQUENCIAL_AD              NUMBER,
  DESPESAS                   NUMBER(15,2),
  COMISSAO                   NUMBER(15,4),
  DATA_COMISSAO              DATE,
  CODIGO_INDICE_LUCRO_PERDA  NUMBER,
  VALOR_LUCRO_PERDA          NUMBER(15,2),
  DATA_LUCRO_PERDA           DATE,
  DATA_FECHAMENTO_CAMBIO     DATE,
  VALOR_FECHAMENTO_CAMBIO    NUMBER(15,6),
  JUSTIFICATIVA              VARCHAR2(4000),
  USUARIO_REABERTURA         VARCHAR2(30),
  DATA_REABERTURA            DATE,
  USUARIO_APROVACAO          VARCHAR2(30),
  DATA_APROVACAO             DATE,
  USUARIO_CRIACAO            VARCHAR2(30),
  DATA_CRIACAO               DATE
);
