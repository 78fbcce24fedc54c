-- A return as its print reads and writes it: its observation and the kind
-- of note.
ALTER TABLE KORVA_VEN.DEVOLUCAO_CLIENTE ADD (
  OBSERVACAO            VARCHAR2(4000),
  TIPO_NOTA             VARCHAR2(1)
);
