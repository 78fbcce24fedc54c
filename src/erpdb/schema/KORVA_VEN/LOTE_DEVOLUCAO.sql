-- Return lots of an occurrence bulletin; the end of their process is set
-- when the return's inbound note closes.
CREATE TABLE KORVA_VEN.LOTE_DEVOLUCAO (
  ID_LOTE_DEVOLUCAO          NUMBER NOT NULL,
  ID_BOLETIM_OCORRENCIA_DEV  NUMBER NOT NULL,
  DATA_FIM_PROCESSO          DATE,
  USUARIO_FIM_PROCESSO       VARCHAR2(30),
  CONSTRAINT PK_LOTE_DEVOLUCAO PRIMARY KEY (ID_LOTE_DEVOLUCAO)
);
