-- The documents related to an inbound note (see TIPO): inbound and outbound
-- notes of the system, producer notes, CT-e, and what the XML import found
-- referenced but not in the system.
CREATE TABLE KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS (
  ID_NOTA_ENTRADA_DOCUMENTOS  NUMBER NOT NULL PRIMARY KEY,
  SEQUENCIAL_NOTA_ENTRADA     NUMBER NOT NULL,
  TIPO                        VARCHAR2(1),
  DATA_EMISSAO                DATE,
  SERIE                       VARCHAR2(3)
);
