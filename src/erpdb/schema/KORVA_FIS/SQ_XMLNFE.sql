-- Keys of the stored XML of received documents.
CREATE SEQUENCE KORVA_FIS.SQ_XMLNFE START WITH 1 INCREMENT BY 1;
