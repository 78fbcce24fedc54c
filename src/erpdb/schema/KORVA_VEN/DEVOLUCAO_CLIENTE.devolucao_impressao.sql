-- A return as its print reads and writes it: its key, printed state ('I')
-- and observation, the number its inbound invoice was printed with and the
-- kind of note. SEQUENCIAL_DEVOLUCAO_CLIENTE stays for the NF-e text, which
-- reads it; a return carries one value in both.
ALTER TABLE KORVA_VEN.DEVOLUCAO_CLIENTE ADD (
  ID_DEVOLUCAO_CLIENTE  NUMBER,
  SITUACAO              VARCHAR2(1),
  OBSERVACAO            VARCHAR2(4000),
  NUMERO_NOTA_ENTRADA   NUMBER(9),
  TIPO_NOTA             VARCHAR2(1)
);
