-- Keys of the instalment rows of inbound notes.
CREATE SEQUENCE KORVA_MAT.SQ_VENCIMENTOS_NOTA START WITH 1 INCREMENT BY 1;
